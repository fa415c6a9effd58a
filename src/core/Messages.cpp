/*
 * Builds the message shown when an encoder refuses a value, and records a refusal or failure on
 * the context that one write shares.
 */
#include "core/Messages.h"

#include <algorithm>

namespace kpt740 {

bool RecordingMessageSink::contains(const Message& message) const {
    return std::find(m_messages.begin(), m_messages.end(), message) != m_messages.end();
}

Message EncodeRefusalMessage(std::string_view encoderName, const FieldProblem& problem) {
    // The title line is identical in all three languages; only the description below it changes.
    const std::string title = std::string(encoderName) + "Error\n";
    return {LocalizedText{title + DescribeProblem(problem, 1), title + DescribeProblem(problem, 2),
                          title + DescribeProblem(problem, 3)}};
}

// ok() is cleared, and the problem is kept for refusal(), replacing any earlier one.
void EncodeContext::fail(std::string_view encoderName, const FieldProblem& problem) {
    m_ok = false;
    m_refusal = problem;
    m_sink.show(EncodeRefusalMessage(encoderName, problem));
}

// Clears ok() but leaves in place any refusal an earlier call recorded.
void EncodeContext::fail(std::string_view encoderName) {
    m_ok = false;
    m_sink.show(Message::Literal(std::string(encoderName) + "Error"));
}

} // namespace kpt740
