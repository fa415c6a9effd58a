/*
 * Assembles the report document: the page header, the ticked sections in print order, and the
 * 5-Tone item's caption as title of its code-list pages.
 */
#include "print/ReportJob.h"

namespace kpt740 {

ReportDocument CollectReportDocument(const Workspace& workspace, const LanguageText& text,
                                     MessageSink& sink, const PrintSelection& selection) {
    ReportDocument document;
    document.header = CollectReportHeader(workspace, text);
    document.sections = CollectReport(workspace, text, sink, selection);
    document.codeListTitle = PrintItemCaption(text, PrintItem::FiveTone);
    return document;
}

} // namespace kpt740
