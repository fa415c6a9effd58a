/*
 * Turns the tool's command line into an Options record, picks the command named by the first
 * positional argument and runs it. The new, encode, decode and show commands are carried out here
 * on a Workspace or a loaded Configuration; the other commands are handed to functions declared
 * elsewhere. Problems are thrown as exceptions: UsageError for a bad command line,
 * std::runtime_error for file and encoding faults. Run catches them, prints one "kpt740-cli:" line
 * on the error stream and returns the failure status. NeedsGuiApplication runs the same parse
 * ahead of Run to tell whether the command is report.
 */
#include "CliCommands.h"

#include "CliOptions.h"
#include "config/ConfigurationCodec.h"
#include "config/ConfigurationRepair.h"
#include "core/ChannelCells.h"
#include "core/Encodings.h"
#include "features/fivetone/FiveToneStandards.h"
#include "files/DataFile.h"
#include "files/FileFaultTexts.h"
#include "files/Workspace.h"
#include "text/LanguageText.h"

#include <fstream>
#include <map>
#include <optional>
#include <ostream>

namespace kpt740::cli {

namespace {

// Printed by Run for --help (status 0) and when no command is given (status 1); the commands,
// options and exit statuses it lists are the ones Parse and Run accept, so they should change
// together.
const char* const kUsage = R"(Usage: kpt740-cli <command> [arguments]

The KPT740 Programmer without windows: configuration files and radio images.

Commands:
  new [--band CODE] -o FILE.dat      write a new configuration for a band (default 49)
                                     as FILE.dat and its channel file FILE.fre
  encode FILE.dat -o IMAGE.bin       build the 16,384-byte radio image a write would send
  decode IMAGE.bin --band CODE -o FILE.dat
                                     turn a radio image into a configuration, as a read
                                     from a radio reporting that band would
  show FILE.dat                      print the band, the channels and the main settings
  show FILE.dat --all [--language 1|2|3]
                                     print every record as its dialog shows it: a section
                                     per dialog, one "label: value" line per control, grids
                                     as tab-separated rows under their headings
  report FILE.dat -o REPORT.pdf [--items 0,3,4,...] [--language 1|2|3]
                                     the printed report as a PDF file: the items of the
                                     print dialog (0 channels, 3 option, 4 DTMF, 5 2-Tone,
                                     6 5-Tone, 7 book, 8 embedded message, 9 alert; all by
                                     default) in English (1), Simplified (2) or Traditional
                                     Chinese (3)
  diff A B [--band CODE] [--language 1|2|3]
                                     what changes from A to B, one line per difference:
                                     channels added, removed and changed (each control
                                     of the channel dialog that shows another value,
                                     old -> new) and every changed setting of the other
                                     dialogs by its label. A and B are configurations
                                     (FILE.dat) or radio images of 16,384 bytes (--band
                                     gives the band of the radio they come from; a
                                     configuration compared with an image counts as
                                     written to that radio). Exit status 0 when they are
                                     the same, 1 when they differ, 2 when they cannot
                                     be compared
  csv-export FILE.dat -o CHANNELS.csv
                                     the memory channels as CSV: Location,Name,Frequency,
                                     Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,
                                     DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,
                                     Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE
  csv-import CHANNELS.csv --into FILE.dat -o OUT.dat [--skip-bad] [--language 1|2|3]
                                     FILE.dat with the channels the rows name added or
                                     replaced, written as OUT.dat. Rows that cannot be
                                     taken (a frequency outside the band, a tone the radio
                                     does not have, a location outside 1-200, a number
                                     that is none) are listed on standard error with their
                                     line numbers; then nothing is written and the exit
                                     status is 1, unless --skip-bad takes the other rows
  book-csv-export FILE.dat|BOOK.cb -o BOOK.csv
                                     the communication book as CSV: Index,Name,Code
  book-csv-import BOOK.csv --into FILE.dat|BOOK.cb -o OUT.dat|OUT.cb [--skip-bad]
                                     the book entries the rows name replaced, as
                                     csv-import does for channels
  read --port P -o FILE.dat [--image-out IMAGE.bin] [--no-backup]
                                     read the radio into a configuration; the image read
                                     is also kept as a backup (see below)
  write FILE.dat --port P [--verify] write a configuration to the radio
  info --port P                      print the radio's embedded information
  ports                              list the serial ports with their numbers, devices
                                     and adapters, as the port dialog shows them
  backups [--serial S]               list the backups kept by reads (of radio S only):
                                     serial number, time read, model, band, factory date
                                     and image file

Several radios at once (one programming cable each):
  write FILE.dat --port A --port B ... | --ports 3,5,6-9 [--verify]
                                     write every radio side by side
  read --port A --port B ... | --ports LIST -o FILE.dat [--image-out IMAGE.bin]
                                     read each radio into FILE-<serial number>.dat (and
                                     IMAGE-<serial number>.bin)
  clone --from A --to B [--to C ...] [-o FILE.dat] [--verify]
                                     read radio A, then write what it holds to the others
                                     side by side (-o keeps A's configuration as well)

Options for every command:
  --program-folder DIR   the folder whose "Init" folder holds the initial configurations
                         (default: the folder of this program); the report and
                         show --all take their language files from its "language" folder
  --factory-fres N       take an initial file's whole channel table when N is not 0

Options for the radio commands:
  --port N|PATH          a port number of the port map (section [ports] of the settings file)
                         or a serial device path such as /dev/ttyUSB0
  --password P           the radio's programming password, if it has one
  --settings FILE        the settings file with the port map
                         (default: language/mysetup.ini beside this program)
  --retries N            answer "Retry" to a radio that stops answering N times (default 2)
  --image-out IMAGE.bin  read also saves the 16,384 bytes read
  --no-backup            read keeps no backup of the image read
  --verify               write and clone read each radio back after the write and compare
                         the written bytes (the transfer takes about twice as long); a
                         difference fails that radio and names the addresses
  -q, --quiet            no progress bar
  --ports LIST           port numbers of the port map, each once: numbers and ranges
                         separated by commas ("3,5,6-9"); --port may be given many times
No question is asked: the command goes ahead, a radio that does not answer is retried, a
password the radio does not accept ends the command. On a terminal a progress bar goes to
standard error. Ctrl+C (SIGINT) or SIGTERM stops the transfer between two blocks: a stopped
read writes no file; a stopped write leaves the radio partly written.
With several radios, each runs on its own: one that fails, refuses (wrong password, model or
band, a killed radio) or loses its cable never stops or slows the others. A write first reads
each radio's embedded information, so that its serial number is known. On a terminal, each
radio has a line of its own that shows what it does; otherwise each step is a line on
standard error ("COM5: writing"). At the end a table on standard output gives each radio's
port, device, serial number, result and time. A radio read into a file named after its
serial number gets its port in the name as well when it has none or shares it with another.
  -h, --help             show this text
  --version              show the program's version

Backups: every successful read keeps the 16,384 bytes read, with the radio's serial number,
model, band and factory date, in the programming software's data folder, the same the GUI
uses: backups/<serial number>/<date>_<time>.bin (on Linux ~/.local/share/KPT740/KPT740/backups,
or $XDG_DATA_HOME/KPT740/KPT740/backups). The newest 50 of each radio are kept.

Values a radio does not take (an erased memory, a garbled file) are repaired by decode,
encode, read and write, which list each repair on standard error and go on.

Exit status: 0 on success (with several radios: when every radio succeeded); otherwise 1
with a one-line message on standard error (diff: 1 when the two differ, 2 when they cannot
be compared).
)";

// Texts of the OTHER section the summary needs, in English.
std::string EnglishText(int id) {
    // Built once on the first call and shared by every later call; it holds only these six ids.
    static const std::map<int, std::string> kTexts = {
        {1202, "Relation 0"}, {1203, "Relation 1"}, {1204, "High"},
        {1205, "Low"},        {1206, "OFF"},        {1221, "Middle"},
    };
    // Any id not in the table gives an empty string: EnglishText(1300) returns "".
    auto it = kTexts.find(id);
    return it == kTexts.end() ? std::string{} : it->second;
}

// Tries the alternatives of the Message text in turn (a literal string, a built-in text, a
// localized text) and takes the English form of the last two; any other alternative is read as a
// TextRef with std::get.
std::string MessageText(const Message& message) {
    if (const auto* literal = std::get_if<std::string>(&message.text)) {
        return *literal;
    }
    if (const auto* builtIn = std::get_if<BuiltInText>(&message.text)) {
        return std::string(builtIn->english);
    }
    if (const auto* localized = std::get_if<LocalizedText>(&message.text)) {
        return localized->english;
    }
    const auto& ref = std::get<TextRef>(message.text);
    // Only id 2001 has an English wording here; any other id is printed by number, so id 2005
    // gives "message 2005".
    return ref.id == 2001 ? "frequency outside the band plan" : "message " + std::to_string(ref.id);
}

// Prints what the model says, as the program would show it in a message box.
class StreamSink final : public MessageSink {
public:
    // Keeps a reference to the stream, so the stream must outlive the sink.
    explicit StreamSink(std::ostream& stream) : m_stream(stream) {}
    // Each message goes out as a line of its own, and its text is kept so that a caller can quote
    // the latest one in an exception, as CommandEncode does after a failed encode.
    void show(const Message& message) override {
        m_last = MessageText(message);
        m_stream << m_last << '\n';
    }
    // Empty until show has been called at least once.
    const std::string& last() const { return m_last; }

private:
    std::ostream& m_stream;
    std::string m_last;
};

// Accepts only values that IsNumeric accepts and that contain no '.', so "--retries 2.5" throws a
// UsageError; the value accepted is then converted with NumberOrDefault, falling back to 0.
int NumberArgument(const std::string& option, const std::string& value) {
    if (!IsNumeric(value) || value.find('.') != std::string::npos) {
        throw UsageError(option + " needs a whole number, not \"" + value + "\"");
    }
    return NumberOrDefault(value, 0);
}

// One pass from left to right: options and positional arguments may be mixed in any order, a
// repeated single-valued option keeps its last value, and the first positional argument is the
// command.
Options Parse(const std::vector<std::string>& args, const std::filesystem::path& programFolder) {
    Options options;
    options.programFolder = programFolder;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i past the value so the loop does not read it again as an argument; an option
        // given as the last argument has no value and throws.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw UsageError(arg + " needs a value");
            }
            return args[++i];
        };
        // Only records the flag; Run decides what help and version do once the whole line has been
        // parsed.
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "-o" || arg == "--output") {
            options.output = value();
        } else if (arg == "--band") {
            options.band = NumberArgument(arg, value());
        } else if (arg == "--program-folder") {
            options.programFolder = value();
        } else if (arg == "--factory-fres") {
            options.factoryFres = NumberArgument(arg, value());
        } else if (arg == "--port") {
            // port keeps the last --port given, while every --port is also appended to ports, so
            // "--port 3 --port 5" leaves port at "3"'s successor "5" and ports as {"3", "5"}.
            options.port = value();
            options.ports.push_back(*options.port);
        } else if (arg == "--ports") {
            for (std::string& port : ExpandPortList(value())) {
                options.ports.push_back(std::move(port));
            }
            options.portList = true;
        } else if (arg == "--from") {
            options.from = value();
        } else if (arg == "--to") {
            // Each --to adds one target radio, in command-line order.
            options.to.push_back(value());
        } else if (arg == "--password") {
            options.password = value();
        } else if (arg == "--image-out") {
            options.imageOut = value();
        } else if (arg == "--settings") {
            options.settingsFile = value();
        } else if (arg == "--retries") {
            options.retries = NumberArgument(arg, value());
        } else if (arg == "-q" || arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--no-backup") {
            options.noBackup = true;
        } else if (arg == "--verify") {
            options.verify = true;
        } else if (arg == "--serial") {
            options.serial = value();
        } else if (arg == "--items") {
            options.items = value();
        } else if (arg == "--language") {
            options.language = NumberArgument(arg, value());
        } else if (arg == "--all") {
            options.all = true;
        } else if (arg == "--into") {
            options.into = value();
        } else if (arg == "--skip-bad") {
            options.skipBad = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw UsageError("unknown option " + arg);
        } else {
            options.positional.push_back(arg);
        }
    }
    return options;
}

// positional counts the file arguments only, while options.positional also holds the command:
// "encode A.dat -o B.bin" gives {"encode", "A.dat"}, which passes Expect(options, 1, true), and
// one more file makes it fail.
void Expect(const Options& options, std::size_t positional, bool output) {
    if (options.positional.size() != positional + 1) {
        throw UsageError("wrong number of arguments for " + options.positional.front());
    }
    if (output && !options.output) {
        throw UsageError(options.positional.front() + " needs -o FILE");
    }
}

// Both ends are allowed: 0 and 255 pass, -1 and 256 throw.
void CheckBand(int band) {
    if (band < 0 || band > 255) {
        throw UsageError("--band takes a band code 0-255");
    }
}

// Every command that needs initial configurations builds its workspace from the same two options,
// the program folder and --factory-fres.
Workspace MakeWorkspace(const Options& options) {
    return Workspace({options.programFolder, options.factoryFres});
}

// A failed read becomes a runtime_error carrying the FileErrorLine text, which Run prints and
// turns into the failure status.
Configuration LoadConfiguration(const std::string& path) {
    auto configuration = ReadConfigurationFiles(path);
    if (!configuration) {
        throw std::runtime_error(FileErrorLine(configuration.status()));
    }
    return *configuration;
}

// Writing failures are reported the same way as in LoadConfiguration: the FileErrorLine text goes
// into a runtime_error for Run to print.
void SaveConfiguration(const std::string& path, const Configuration& configuration) {
    if (const FileStatus status = WriteConfigurationFiles(path, configuration); !status) {
        throw std::runtime_error(FileErrorLine(status));
    }
}

// Takes no file argument but needs -o. Without --band the band is kStartupBandCode. It sets the
// band on the workspace identity, creates the configuration and saves workspace.working, in that
// order.
int CommandNew(const Options& options) {
    Expect(options, 0, true);
    const int band = options.band.value_or(kStartupBandCode);
    CheckBand(band);
    Workspace workspace = MakeWorkspace(options);
    SetBandFromFile(workspace.identity, band);
    workspace.NewConfiguration();
    workspace.TakeSavedCopy();
    SaveConfiguration(*options.output, workspace.working);
    return 0;
}

// Repairs are made and listed on err before encoding, so the image is built from the repaired
// configuration. Messages raised during encoding go to err through the sink, and the last of them
// becomes the reason given when encoding fails.
int CommandEncode(const Options& options, std::ostream& err) {
    Expect(options, 1, true);
    Configuration configuration = LoadConfiguration(options.positional[1]);
    ReportRepairs(RepairConfiguration(configuration),
                  options.positional[1] +
                      " holds values a radio does not take; repaired them before encoding:",
                  err);
    // EncodeAll writes into an image that BlankImage has just prepared rather than one left in its
    // default state.
    RadioImage image;
    BlankImage(image);
    StreamSink sink(err);
    EncodeContext context(sink);
    EncodeAll(configuration, image, context);
    if (!context.ok()) {
        throw std::runtime_error("encoding failed: " + sink.last());
    }
    // trunc replaces an existing file of that name. A file that cannot be opened also leaves the
    // stream failed, so the single good() check below catches an open failure as well as a write
    // failure.
    std::ofstream file(*options.output, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(image.bytes().data()),
               static_cast<std::streamsize>(image.bytes().size()));
    if (!file.good()) {
        throw std::runtime_error("cannot write " + *options.output);
    }
    return 0;
}

// A raw image carries no band of its own here, so --band is required and range-checked before the
// file is opened.
int CommandDecode(const Options& options, std::ostream& err) {
    Expect(options, 1, true);
    if (!options.band) {
        throw UsageError("decode needs --band CODE (the band the radio reports)");
    }
    CheckBand(*options.band);
    const std::string& path = options.positional[1];
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        throw std::runtime_error("cannot read " + path);
    }
    // The buffer is one byte larger than an image, so that a longer file shows itself: with an
    // image size of 16,384, a 16,385-byte file reads 16,385 bytes, a 16,000-byte file reads
    // 16,000, and both fail the exact-size check.
    std::vector<char> bytes(RadioImage::kSize + 1);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.gcount() != static_cast<std::streamsize>(RadioImage::kSize)) {
        throw std::runtime_error(path + " is not a radio image of exactly 16384 bytes");
    }
    RadioImage image;
    // Copies the bytes one at a time through RadioImage::set into a fresh image.
    for (std::size_t i = 0; i < RadioImage::kSize; ++i) {
        image.set(i, static_cast<std::uint8_t>(bytes[i]));
    }
    Workspace workspace = MakeWorkspace(options);
    // The band code is passed through SanitizeRadioBandCode first, and the band text given to
    // TakeFromRadio is looked up from that sanitized code, not from the raw --band value.
    const int band = SanitizeRadioBandCode(*options.band);
    workspace.TakeFromRadio(image, band, BandTextOfCode(band));
    // TakeFromRadio leaves its repairs in workspace.lastRepairs; they are listed before the
    // configuration is saved.
    ReportRepairs(workspace.lastRepairs,
                  path + " holds values that cannot be written back; repaired them:", err);
    SaveConfiguration(*options.output, workspace.working);
    return 0;
}

// Lists the zero-based indices of the entries that inUse accepts, separated by spaces: entries 0
// and 3 in use give "0 3", and no entry in use gives "none".
template <class Codes, class InUse> std::string UsedEntries(const Codes& codes, InUse inUse) {
    std::string list;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (inUse(codes[i])) {
            list += (list.empty() ? "" : " ") + std::to_string(i);
        }
    }
    return list.empty() ? "none" : list;
}

// One or two lines per feature: what a dealer checks before writing a radio.
void ShowFeatures(const Configuration& c, std::ostream& out) {
    // Only DTMF codes with a positive length are listed, each cut to its length and numbered from
    // 1: a first code of length 3 prints as "M1=" followed by the display form of its first three
    // digits. The 2-Tone and 5-Tone lists below use zero-based indices instead.
    const auto& d = c.Dtmf;
    std::string dtmfCodes;
    for (std::size_t i = 0; i < d.codes.size(); ++i) {
        if (d.codes[i].length > 0) {
            dtmfCodes += (dtmfCodes.empty() ? "M" : " M") + std::to_string(i + 1) + "=" +
                         DtmfToDisplay(d.codes[i].digits.value().substr(
                             0, static_cast<std::size_t>(std::max<int>(d.codes[i].length, 0))));
        }
    }
    out << "DTMF: own ID " << d.ownId.value() << ", codes "
        << (dtmfCodes.empty() ? "none" : dtmfCodes) << '\n';
    out << "2-Tone: format " << static_cast<int>(c.TwoTone.format) << ", entries in use "
        << UsedEntries(c.TwoTone.codes, TwoToneEntryInUse) << '\n';
    const auto& f = c.FiveTone;
    out << "5-Tone: standard " << FiveToneStandardName(f.standard) << ", own ID " << f.ownId.value()
        << ", list codes in use " << UsedEntries(f.codes, FiveToneCodeInUse) << ", decode time "
        << static_cast<int>(c.decodeTime) << '\n';
    out << "Optional features: welcome text \"" << c.Option.welcomeText.value()
        << "\", power-on password " << (c.Option.powerOnPasswordEnabled != 0 ? "on" : "off")
        << '\n';
    out << "Scan: mode " << static_cast<int>(c.Scan.scanMode) << ", priority "
        << static_cast<int>(c.Scan.priorityMode) << ", type " << static_cast<int>(c.Scan.scanType)
        << '\n';
    out << "Alert: alarm type " << static_cast<int>(c.Alert.alarmType) << ", ID code type "
        << static_cast<int>(c.Alert.idCodeType) << '\n';
    // A book entry counts as a contact when its call ID is not empty.
    int contacts = 0;
    for (const auto& entry : c.Book) {
        contacts += entry.callId.value().empty() ? 0 : 1;
    }
    out << "Communication book: " << contacts << " contacts" << '\n';
}

// --all hands the whole command to CommandShowAll before any file is loaded; otherwise this prints
// a channel table followed by ShowFeatures.
int CommandShow(const Options& options, std::ostream& out, std::ostream& err) {
    Expect(options, 1, false);
    if (options.all) {
        return CommandShowAll(options, out, err);
    }
    const Configuration c = LoadConfiguration(options.positional[1]);
    // The lower receive limit of the band is passed on to ChannelRowCells with each channel.
    const BandLimits limits = ParseBandText(BandTextOfCode(c.BandCode));
    out << "Band: " << c.BandCode << ' ' << BandTextOfCode(c.BandCode) << '\n';
    out << "Channels: " << c.Channels.Count << '\n';
    out << "CH\tRx\tTx\tName\tStep\tBW\tPower\tDecode\tEncode\tSignalling\n";
    // Messages raised while the channel cells are built are written into the same output, between
    // the table rows.
    StreamSink sink(out);
    const auto steps = StepList(c.BandCode);
    // Walks every position from kFirstMemoryPosition up to and including kPositionVfo and prints
    // only the positions that hold a record.
    for (int position = kFirstMemoryPosition; position <= kPositionVfo; ++position) {
        const ChannelRecord* record = c.Channels.find(position);
        if (record == nullptr) {
            continue;
        }
        const ChannelCells cells =
            ChannelRowCells(*record, steps, limits.RxLower, EnglishText, sink);
        out << ChannelLabel(position);
        // Cell 5 is left out, so the nine cells printed line up with the nine headings after CH.
        for (std::size_t i : {0, 1, 2, 3, 4, 6, 7, 8, 9}) {
            out << '\t' << cells[i];
        }
        out << '\n';
    }
    ShowFeatures(c, out);
    return 0;
}

} // namespace

// Writes nothing for an empty list; otherwise the heading on one line, then each English report
// line indented by two spaces.
void ReportRepairs(const std::vector<Repair>& repairs, const std::string& heading,
                   std::ostream& err) {
    if (repairs.empty()) {
        return;
    }
    err << "kpt740-cli: " << heading << '\n';
    for (const std::string& line : RepairReportLines(repairs, kEnglish, 0)) {
        err << "  " << line << '\n';
    }
}

int Run(const std::vector<std::string>& args, const std::filesystem::path& programFolder,
        std::ostream& out, std::ostream& err) {
    // diff answers 1 for "different", so its failures take a status of their own.
    const int failure = !args.empty() && args.front() == "diff" ? kDiffTroubleStatus : 1;
    // Every command below returns its own status; any exception thrown while parsing or running
    // ends up in the catch at the bottom.
    try {
        const Options options = Parse(args, programFolder);
        // Version is printed only when help was not asked for as well; with both flags the usage
        // text wins.
        if (options.version && !options.help) {
            out << "kpt740-cli " << KPT740_PROGRAM_VERSION << '\n';
            return 0;
        }
        // With no command at all, the usage text goes to standard output but the status is 1.
        if (options.help || options.positional.empty()) {
            out << kUsage;
            return options.help ? 0 : 1;
        }
        const std::string& command = options.positional.front();
        if (command == "new") {
            return CommandNew(options);
        }
        if (command == "encode") {
            return CommandEncode(options, err);
        }
        if (command == "decode") {
            return CommandDecode(options, err);
        }
        if (command == "show") {
            return CommandShow(options, out, err);
        }
        if (command == "report") {
            return CommandReport(options, out, err);
        }
        // read and write switch to their several-radio forms when IsFleetCommand says the options
        // name more than one radio.
        if (command == "read") {
            return IsFleetCommand(options) ? CommandFleetRead(options, out, err)
                                           : CommandRead(options, out, err);
        }
        if (command == "write") {
            return IsFleetCommand(options) ? CommandFleetWrite(options, out, err)
                                           : CommandWrite(options, out, err);
        }
        if (command == "clone") {
            return CommandClone(options, out, err);
        }
        // info works on a single radio only, so the several-radio form is refused.
        if (command == "info") {
            if (IsFleetCommand(options)) {
                throw UsageError("info takes one --port");
            }
            return CommandInfo(options, out, err);
        }
        if (command == "ports") {
            return CommandPorts(options, out);
        }
        if (command == "diff") {
            return CommandDiff(options, out);
        }
        if (command == "csv-export") {
            return CommandCsvExport(options, out);
        }
        if (command == "csv-import") {
            return CommandCsvImport(options, out, err);
        }
        if (command == "book-csv-export") {
            return CommandBookCsvExport(options, out);
        }
        if (command == "book-csv-import") {
            return CommandBookCsvImport(options, out, err);
        }
        if (command == "backups") {
            return CommandBackups(options, out);
        }
        // Reached only when the first positional argument matches no command above.
        throw UsageError("unknown command " + command + " (see --help)");
    } catch (const std::exception& error) {
        // Catches UsageError as well as runtime errors, so each failure prints exactly one line
        // and returns 1, or kDiffTroubleStatus when the first argument is diff.
        err << "kpt740-cli: " << error.what() << '\n';
        return failure;
    }
}

// Parses the arguments with an empty program folder, because only the command name matters here.
// It returns true only for report without --help, which is the command that needs the GUI
// application set up before Run.
bool NeedsGuiApplication(const std::vector<std::string>& args) {
    try {
        // Parse throws for the same bad command lines it throws for in Run, so a faulty line gives
        // false here and the error is left for Run to print.
        const Options options = Parse(args, {});
        return !options.help && !options.positional.empty() &&
               options.positional.front() == "report";
    } catch (const std::exception&) {
        // The command itself reports the faulty command line.
        return false;
    }
}

} // namespace kpt740::cli
