/*
 * Turns the simulator's command-line words into SimOptions and holds the help text. Each word is
 * matched in turn. An option that takes a value consumes the next word through the value lambda.
 * Numbers and texts are checked by WholeNumber and ShortText, which throw UsageError with a
 * message naming the option. Checks that involve two options run after the loop, so options may
 * come in any order. When an option is repeated, its last value stays.
 */
#include "SimOptions.h"

#include <charconv>

namespace kpt740::sim {

namespace {

// The text returned by SimUsage. Its ranges and limits match the checks in ParseSimOptions.
const char* const kUsage = R"(Usage: kpt740-radio-sim [options]

A simulated KPT740 radio with its programming cable, on a pseudo-terminal. The first line
written to standard output is the path of the terminal; point the programming software at it
(or let --register add it to the port list). The simulator answers like the radio behind a
cable that echoes every byte sent to it: handshake, identification, password block, 16-byte
reads and writes with checksum, END. It keeps running when a program closes the terminal and
serves the next one; end it with Ctrl+C (SIGINT) or SIGTERM.

The radio:
  --model TEXT         model text of the identification, at most 7 characters (VQ-351)
  --band CODE          band code of the identification, 0-255 (49); also the band of the
                       default memory
  --version TEXT       firmware version text, at most 4 characters (V100)
  --killed             report the radio as killed (a write is refused by the program)
  --stunned            report the radio as stunned (a write is refused by the program)
  --password TEXT      programming password, 0-4 characters, stored in memory bytes 76-79
                       (an empty TEXT removes it)
  --serial TEXT        serial number, 1-16 characters, stored in memory bytes 32-47

Several radios:
  --count N            serve N radios (1-64) at once, each on a terminal of its own, one
                       path per line on standard output. They share every other option, but
                       each has its own serial number: the first radio's (--serial, else the
                       one in memory) with its trailing number counted up by one per radio.
                       --register N enters them as ports N, N+1, ...; --save FILE and
                       --link PATH get "-1", "-2", ... before the file's extension
                       (mem-1.bin, mem-2.bin)

Memory:
  --image FILE         load the 16,384-byte memory from FILE (default: a new radio with the
                       default configuration of its band)
  --save FILE          write the memory to FILE at start, after every session that wrote
                       data, when the program closes the terminal after writing, and at exit

Port list of the programming software:
  --register N --settings PATH
                       add "N=<terminal path>" to section [ports] of the settings file PATH
                       (N is 1-255); at exit the entry is removed, or an entry that was there
                       before is put back
  --link PATH          make PATH a symbolic link to the terminal (replacing an older link) and
                       remove it at exit; --register then enters PATH. A simulator stopped and
                       started again with the same PATH is found where it was, like a cable
                       pulled out and plugged back in

Faults (N counts from 1; "every 3" hits the 3rd, 6th, ...):
  --drop-every N       ignore every Nth request of any kind (no answer, no effect)
  --corrupt-every N    alter every Nth read reply (a data byte or the checksum, by turns)
  --nak-every N        answer every Nth write with 0x0A (send again) and do not store it
  --no-echo            a cable without echo
  --silent-after N     answer nothing after the first N requests
  --latency MS         wait MS milliseconds (0-60000) before each reply
  --wire-timing        pace everything sent back at 9600 baud, 10 bits a byte

Other:
  --verbose            log every frame on standard error
  -h, --help           show this text

Exit status: 0 after SIGINT or SIGTERM; 1 when the terminal or a file cannot be used; 2 for a
wrong command line.
)";

// from_chars accepts no leading blanks or '+'. Together with next != end, this rejects text such
// as " 5", "+5" or "12x". For example, "--band 300" throws "--band takes a whole number 0-255, not
// "300"".
long WholeNumber(const std::string& option, const std::string& text, long lowest, long highest) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    // The text.empty() test gives an empty value the same message as any other wrong number.
    if (text.empty() || error != std::errc{} || next != end || value < lowest || value > highest) {
        throw UsageError(option + " takes a whole number " + std::to_string(lowest) + "-" +
                         std::to_string(highest) + ", not \"" + text + "\"");
    }
    return value;
}

std::string ShortText(const std::string& option, const std::string& text, std::size_t longest,
                      bool mayBeEmpty) {
    // The length is checked before the characters, so an over-long text is reported by its length
    // even when it is also unprintable.
    if (text.size() > longest || (!mayBeEmpty && text.empty())) {
        throw UsageError(option + " takes " + (mayBeEmpty ? "0" : "1") + "-" +
                         std::to_string(longest) + " characters, not \"" + text + "\"");
    }
    for (char c : text) {
        const auto code = static_cast<unsigned char>(c);
        // Only bytes 0x20-0x7E pass. A non-ASCII character from a UTF-8 command line fails here,
        // because each of its bytes is above 0x7E.
        if (code < 0x20 || code > 0x7E) {
            throw UsageError(option + " takes printable ASCII characters only");
        }
    }
    return text;
}

} // namespace

SimOptions ParseSimOptions(const std::vector<std::string>& args) {
    // kMaxCount is the upper bound for fault periods and --silent-after, and it fits in an int for
    // the casts below. kMaxRadios is the upper bound for --count.
    constexpr long kMaxCount = 1'000'000'000;
    constexpr long kMaxRadios = 64;
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The lambda advances i past the value it returns, so the loop's own ++i moves on to the
        // next option. An option in last place with no value after it throws.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw UsageError(arg + " needs a value");
            }
            return args[++i];
        };
        // Fault periods start at 1, so an "every N" can never divide by zero or hit every request
        // 0.
        auto count = [&] { return static_cast<int>(WholeNumber(arg, value(), 1, kMaxCount)); };
        if (arg == "-h" || arg == "--help") {
            // Help only sets a flag, so parsing goes on, and a wrong argument later on the line
            // still throws.
            options.help = true;
        } else if (arg == "--model") {
            options.identity.model = ShortText(arg, value(), 7, false);
        } else if (arg == "--band") {
            options.identity.bandCode =
                static_cast<std::uint8_t>(WholeNumber(arg, value(), 0, 255));
        } else if (arg == "--version") {
            options.identity.version = ShortText(arg, value(), 4, false);
        } else if (arg == "--killed") {
            options.identity.killed = true;
        } else if (arg == "--stunned") {
            options.identity.stunned = true;
        } else if (arg == "--password") {
            options.password = ShortText(arg, value(), 4, true);
        } else if (arg == "--serial") {
            options.serialNumber = ShortText(arg, value(), 16, false);
        } else if (arg == "--count") {
            options.count = static_cast<int>(WholeNumber(arg, value(), 1, kMaxRadios));
        } else if (arg == "--image") {
            options.imageFile = value();
        } else if (arg == "--save") {
            options.saveFile = value();
        } else if (arg == "--register") {
            options.registerNumber = static_cast<int>(WholeNumber(arg, value(), 1, 255));
        } else if (arg == "--settings") {
            options.settingsFile = value();
        } else if (arg == "--link") {
            options.linkPath = value();
        } else if (arg == "--drop-every") {
            options.faults.dropEvery = count();
        } else if (arg == "--corrupt-every") {
            options.faults.corruptEvery = count();
        } else if (arg == "--nak-every") {
            options.faults.nakEvery = count();
        } else if (arg == "--no-echo") {
            options.faults.echo = false;
        } else if (arg == "--silent-after") {
            // Unlike the fault periods, 0 is allowed here, meaning the radio answers no request at
            // all.
            options.faults.silentAfter = WholeNumber(arg, value(), 0, kMaxCount);
        } else if (arg == "--latency") {
            options.latency = std::chrono::milliseconds(WholeNumber(arg, value(), 0, 60'000));
        } else if (arg == "--wire-timing") {
            options.wireTiming = true;
        } else if (arg == "--test-spoil-cell") {
            // A test seam, left out of the help on purpose: a memory cell that does not keep
            // what is written, for the tests of the programming software's verify after write.
            const std::string& text = value();
            // The 0x prefix counts only when more text follows it. "0x" alone takes the decimal
            // path and fails at the 'x'.
            const bool hex =
                text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
            long cell = 0;
            const char* begin = text.data() + (hex ? 2 : 0);
            const char* end = text.data() + text.size();
            // Base 16 accepts both upper and lower case digits. The range test keeps the cell
            // inside the image, so "0x4000" or "16384" is refused.
            const auto [next, error] = std::from_chars(begin, end, cell, hex ? 16 : 10);
            if (text.empty() || error != std::errc{} || next != end || cell < 0 ||
                cell >= static_cast<long>(RadioImage::kSize)) {
                throw UsageError(arg + " takes a memory address 0-16383 (or 0x0000-0x3FFF)");
            }
            options.faults.spoiledCell = static_cast<std::size_t>(cell);
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else {
            throw UsageError("unknown argument " + arg);
        }
    }
    // The two options are only useful together: one without the other is a usage error.
    if (options.registerNumber.has_value() != options.settingsFile.has_value()) {
        throw UsageError("--register and --settings go together");
    }
    // The radios take port numbers N to N+count-1. For example, --register 250 --count 7 needs up
    // to 256 and is refused, while --count 6 ends at 255 and passes.
    if (options.registerNumber && *options.registerNumber + options.count - 1 > 255) {
        throw UsageError("--register " + std::to_string(*options.registerNumber) + " leaves no " +
                         "port numbers up to 255 for " + std::to_string(options.count) + " radios");
    }
    return options;
}

const char* SimUsage() {
    return kUsage;
}

} // namespace kpt740::sim
