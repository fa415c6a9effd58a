/*
 * Builds the shared context; text and workspace are declared before m_history, so both exist when
 * the edit history is built from them.
 */
#include "ui/UiContext.h"

#include "core/Encodings.h"
#include "ui/EditHistory.h"

namespace kpt740 {

UiContext::UiContext(const std::filesystem::path& programFolder)
    : text(programFolder / "language", kEnglish), workspace(WorkspaceOptions{programFolder, 0}),
      m_history(std::make_unique<EditHistory>(workspace, text)) {}

UiContext::~UiContext() = default;

} // namespace kpt740
