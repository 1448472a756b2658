#pragma once
// The system's print and printer setup dialogs on the application printer. As with
// platform::Dialogs, the real service shows them and tests install one that answers
// by script.

#include <optional>

class QPrinter;

namespace platform {

enum class PrintRange { AllPages, Selection };

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;

    // The print dialog with its range choice (all pages, or the selection when
    // `selectionOffered`), preset to `preset`. Empty when cancelled; otherwise the
    // range chosen, the printer and its settings as the user left them.
    virtual std::optional<PrintRange> print(QPrinter& printer, PrintRange preset, bool selectionOffered);
    // The printer setup dialog: the printer and its page settings. False when cancelled.
    virtual bool printerSetup(QPrinter& printer);

    static PrintDialogs& instance();
    static void setInstance(PrintDialogs* dialogs); // nullptr restores the real one
};

} // namespace platform
