// Whatever the program reads, it can write back: any radio image, and any content of a data
// file with its channel file, decodes or loads into a configuration that the repair makes
// writable. The first byte chooses the source; a configuration that still does not encode, or
// that the repair changes a second time, aborts.
#include "config/ConfigurationCodec.h"
#include "config/ConfigurationRepair.h"
#include "core/Identity.h"
#include "files/Workspace.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace kpt740;

// The bytes as a data file record followed by channel records, as a garbled file pair holds
// them; missing bytes keep the values of a new configuration.
Configuration FromStoredBytes(const std::uint8_t* data, std::size_t size) {
    static const Identity identity;
    Configuration c = DefaultConfiguration(identity.BandCode, identity.Limits);
    std::span<const std::uint8_t> in(data, size);
    ReadStored(in, c);
    if (c.Channels.Count < 0 || c.Channels.Count > kChannelSlots) {
        c.Channels.Count = static_cast<std::int16_t>((c.Channels.Count & 0xFF) % kChannelSlots);
    }
    for (ChannelRecord& record : c.Channels.used()) {
        if (!ReadStored(in, record)) {
            break;
        }
    }
    return c;
}

std::vector<std::uint8_t> Stored(const Configuration& c) {
    std::vector<std::uint8_t> bytes = ToStoredBytes(c);
    for (const ChannelRecord& record : c.Channels.used()) {
        AppendStored(record, bytes);
    }
    return bytes;
}

class FirstMessage final : public MessageSink {
public:
    void show(const Message& message) override {
        if (m_text.empty()) {
            if (const auto* localized = std::get_if<LocalizedText>(&message.text)) {
                m_text = localized->english;
            } else if (const auto* literal = std::get_if<std::string>(&message.text)) {
                m_text = *literal;
            }
        }
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    Configuration configuration;
    if ((data[0] & 1) == 0) {
        RadioImage image;
        BlankImage(image);
        const std::size_t n = size - 1 < RadioImage::kSize ? size - 1 : RadioImage::kSize;
        image.write(0, std::span<const std::uint8_t>(data + 1, n));
        static Workspace workspace;
        const int band = SanitizeRadioBandCode(data[0]);
        // The read path itself: decoders, then the repair.
        workspace.TakeFromRadio(image, band, BandTextOfCode(band));
        configuration = workspace.working;
    } else {
        configuration = FromStoredBytes(data + 1, size - 1);
        RepairConfiguration(configuration);
    }

    const std::vector<std::uint8_t> repaired = Stored(configuration);
    if (!RepairConfiguration(configuration).empty() || Stored(configuration) != repaired) {
        std::fprintf(stderr, "a repaired configuration needed a second repair\n");
        std::abort();
    }
    RadioImage out;
    BlankImage(out);
    FirstMessage sink;
    EncodeContext context(sink);
    EncodeAll(configuration, out, context);
    if (!context.ok()) {
        std::fprintf(stderr, "refused after the repair: %s\n", sink.text().c_str());
        std::abort();
    }
    return 0;
}
