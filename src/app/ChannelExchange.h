#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace kpt740 {

class AppContext;

// File > Export channels: the memory channels of the working configuration to a CSV file the
// user chooses (through a temporary renamed into place). `folder` is where the file dialog
// starts. A short confirmation goes to `status` (the status bar); a failure is told. True when
// the file was written.
bool ExportChannelsToCsv(QWidget* parent, AppContext& context, const QString& folder,
                         const std::function<void(const QString&)>& status);

// File > Import channels: reads a CSV file the user chooses and adds or replaces the channels
// its rows name as one undoable edit. Rows that cannot be taken are listed with their lines
// and reasons, and the rest is imported only when the user agrees; values that were changed on
// the way (names cut) are shown afterwards. True when the configuration changed.
bool ImportChannelsFromCsv(QWidget* parent, AppContext& context, const QString& folder,
                           const std::function<void(const QString&)>& status);

} // namespace kpt740
