#include "ApplicationForms.h"

#include "MDIFrame.h"

#include <functional>

QPointer<TFrameForm> FrameForm;
QPointer<TPrintPreviewForm> PrintPreviewForm;
QPointer<TMarginsForm> MarginsForm;
QPointer<THeaderFooterForm> HeaderFooterForm;
QPointer<THistoryForm> HistoryForm;
QPointer<TWordCountForm> WordCountForm;
QPointer<TDllForms> DllForms;
QPointer<TDLLForm> DLLForm;
QPointer<TfrmRTF> frmRTF;
QPointer<TfrmFontSmoothing> frmFontSmoothing;
QPointer<TfrmCreativeArt> frmCreativeArt;
QPointer<TfrmEBuilder> frmEBuilder;
QPointer<TfrmEmoticons> frmEmoticons;
QPointer<TfrmCustomText> frmCustomText;
QPointer<TfrmTemplateLibrary> frmTemplateLibrary;
QPointer<TfrmAddTemplate> frmAddTemplate;
QPointer<TfrmPageDividers> frmPageDividers;
QPointer<TfrmOnlineStorage> frmOnlineStorage;

namespace {

struct FormEntry {
    const char* className;
    std::function<QWidget*(QWidget*)> create;
};

template <class Form>
FormEntry entry(const char* className, QPointer<Form>& global)
{
    return {className, [&global](QWidget* owner) {
                global = new Form(owner);
                return static_cast<QWidget*>(global.data());
            }};
}

const QList<FormEntry>& formTable()
{
    static const QList<FormEntry> table{
        entry("TPrintPreviewForm", PrintPreviewForm),
        entry("TMarginsForm", MarginsForm),
        entry("THeaderFooterForm", HeaderFooterForm),
        entry("THistoryForm", HistoryForm),
        entry("TWordCountForm", WordCountForm),
        entry("TDllForms", DllForms),
        entry("TDLLForm", DLLForm),
        entry("TfrmRTF", frmRTF),
        entry("TfrmFontSmoothing", frmFontSmoothing),
        entry("TfrmInterval", frmInterval),
        entry("TfrmPresentation", frmPresentation),
        entry("TfrmCreativeArt", frmCreativeArt),
        entry("TfrmEBuilder", frmEBuilder),
        entry("TfrmEmoticons", frmEmoticons),
        entry("TfrmExport", frmExport),
        entry("TfrmCustomText", frmCustomText),
        entry("TfrmTemplateLibrary", frmTemplateLibrary),
        entry("TfrmAddTemplate", frmAddTemplate),
        entry("TfrmPageDividers", frmPageDividers),
        entry("TfrmOnlineStorage", frmOnlineStorage),
    };
    return table;
}

} // namespace

void ApplicationForms::createAll(QWidget* frame)
{
    for (const FormEntry& form : formTable()) {
        QWidget* created = form.create(frame);
        created->setObjectName(QString::fromLatin1(form.className));
        forms_.append(created);
    }
    // The art window writes the frame's flag, which the art command reads.
    if (auto* owner = dynamic_cast<TFrameForm*>(frame); owner && frmCreativeArt)
        frmCreativeArt->ArtInsertRequested = &owner->ArtInsertRequested;
    // The web window reads the page the frame was given.
    if (auto* owner = dynamic_cast<TFrameForm*>(frame); owner && frmOnlineStorage) {
        frmOnlineStorage->WebAddress = &owner->WebAddress;
        frmOnlineStorage->WebTitle = &owner->WebTitle;
    }
    // The print preview edits its page setup through the two dialogs made after it,
    // and lays the active document out through the frame.
    PrintPreviewForm->setPageSetupDialogs(MarginsForm, HeaderFooterForm);
    if (auto* owner = dynamic_cast<TFrameForm*>(frame))
        PrintPreviewForm->RefreshPreview = [owner] { owner->RefreshPreview(); };
}

void ApplicationForms::destroyAll()
{
    while (!forms_.isEmpty()) {
        QPointer<QWidget> form = forms_.takeLast();
        delete form.data();
    }
}

QStringList ApplicationForms::creationOrder()
{
    QStringList names;
    for (const FormEntry& form : formTable())
        names << QString::fromLatin1(form.className);
    return names;
}
