#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

namespace kpt740 {

// The line settings of the link: "9600,N,8,1" with RTS/CTS handshaking.
struct SerialSettings {
    int baudRate = 9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
    bool rtsCtsHandshake = true;
    bool operator==(const SerialSettings&) const = default;
};

// Why a port could not be opened.
enum class PortFault {
    None,
    NoPortChosen, // port number 0
    NoDevice,     // no device is known for the number
    NotPresent,   // the device is not there (adapter unplugged)
    Busy,         // another program has it open
    NoPermission, // the user may not open it
    Other,        // the system's reason says more
};

struct PortProblem {
    PortFault fault = PortFault::None;
    std::string reason; // the system's own words, when it gave any
    std::string group;  // the group whose members may use the device, when known (Unix)
    bool operator==(const PortProblem&) const = default;
};

// A serial port as the link engine uses it. Received bytes are handed over only once at least
// the receive threshold is waiting, and then all waiting bytes at once (ReceiveAccumulator does
// this for every implementation).
class SerialPort {
public:
    using ReceiveHandler = std::function<void(std::span<const std::uint8_t>)>;

    virtual ~SerialPort() = default;

    // Settings for the port; applied at once when it is open, otherwise at the next open.
    virtual bool configure(const SerialSettings& settings) = 0;
    // Opens the port with this number (COM number, or a number of the port map).
    virtual bool open(int portNumber) = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    virtual void setReceiveThreshold(std::size_t bytes) = 0;
    // Drops unsent output and every received byte not yet handed over.
    virtual bool discardBuffers() = 0;
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;

    // The device of the port number last opened or tried ("/dev/ttyUSB0", "COM3"); empty when
    // the number has none.
    virtual std::string device() const { return {}; }
    // Why the last open failed.
    virtual PortProblem openProblem() const { return {}; }
    // True when the open port went away under the program (the adapter was pulled out, the
    // other end closed) until it is opened again.
    virtual bool lost() const { return false; }

    void setReceiveHandler(ReceiveHandler handler) { m_receive = std::move(handler); }

protected:
    void deliver(std::span<const std::uint8_t> bytes) {
        if (m_receive) {
            m_receive(bytes);
        }
    }

private:
    ReceiveHandler m_receive;
};

} // namespace kpt740
