#pragma once
// Printing a note: the whole document over the printer's printable area,
// without margins of its own, on as many pages as it needs.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QTextDocument;

namespace cs::gui {

// Makes the printer a print job goes to; nullptr when there is none.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

inline constexpr const char* kNoPrinterMessage = "No printer installed.";

// The system's default printer, no dialog; nullptr when none is installed.
std::unique_ptr<QPrinter> DefaultPrinter();

// A printer that writes a PDF file to path (for previews and tests).
std::unique_ptr<QPrinter> PdfPrinter(const QString& path);

// Prints document as job title; the error text when the job could not be
// started or did not complete, nullopt on success. document is not changed.
std::optional<QString> PrintDocument(const QTextDocument& document, QPrinter& printer, const QString& title);

}  // namespace cs::gui
