#pragma once
// The long-lived tool windows a document window's commands show, and the frame
// services those commands use beside them. The frame fills it from its forms.
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TDLLForm;
class TDllForms;
class TfrmCreativeArt;
class TfrmCustomText;
class TfrmEBuilder;
class TfrmEmoticons;
class TfrmFontSmoothing;
class TfrmOnlineStorage;
class TfrmPageDividers;
class TfrmTemplateLibrary;
class THistoryForm;

struct ToolWindows {
    QPointer<TDLLForm> characterMap;
    QPointer<TfrmEBuilder> equationBuilder;
    QPointer<TfrmEmoticons> emoticons;
    QPointer<TfrmCustomText> phrases;
    QPointer<TfrmPageDividers> dividers;
    QPointer<TfrmTemplateLibrary> templates;
    QPointer<THistoryForm> history;
    std::function<bool(const QString& face)> isSymbolFont;
    // The window the open-documents selector shows the windows of.
    QWidget* container = nullptr;
    std::function<QWidget*()> activeDocument;
    std::function<void()> stepToNextDocument;
    QPointer<TDllForms> tableEditor;
    QPointer<TfrmCreativeArt> characterArt;
    bool* artInsertRequested = nullptr; // the frame's, written by the art window
    // The frame's open-file dialog (File > Open's filters, folder and last filter)
    // under another title: the chosen full path, none when cancelled.
    std::function<std::optional<QString>(const QString& title)> chooseFile;
    QPointer<TfrmOnlineStorage> webWindow;
    QPointer<TfrmFontSmoothing> fontSmoothing;
    // Sets the page the web window opens at its next showing (the frame's WebTitle
    // and WebAddress).
    std::function<void(const QString& title, const QString& address)> setWebPage;
};
