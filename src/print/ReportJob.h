#pragma once

#include "print/ReportPrinter.h"

namespace kpt740 {

class LanguageText;
class MessageSink;
class Workspace;

// The report of the ticked items for the working configuration in the current language: the
// page header, the sections and the title of the 5-Tone code list pages.
ReportDocument CollectReportDocument(const Workspace& workspace, const LanguageText& text,
                                     MessageSink& sink, const PrintSelection& selection);

} // namespace kpt740
