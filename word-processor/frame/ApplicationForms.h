#pragma once
// The frame and the twenty dialog forms that live for the whole run, each in one
// global reference named after its form. The program body creates them in the
// table's order and destroys them in the reverse order.
#include "AddTemplate.h"
#include "CharMaps.h"
#include "CreativeArt.h"
#include "CustomTextPhrases.h"
#include "DllFormU.h"
#include "EmotIcons.h"
#include "EquationBuilder.h"
#include "FontSmooth.h"
#include "HeaderF.h"
#include "History.h"
#include "IntervalTime.h"
#include "Margins.h"
#include "OnlineWeb.h"
#include "PageDividers.h"
#include "PageExport.h"
#include "PresentationOptions.h"
#include "Preview.h"
#include "RTFCode.h"
#include "TemplateLibrary.h"
#include "WordCount.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class TFrameForm;

extern QPointer<TFrameForm> FrameForm;
extern QPointer<TPrintPreviewForm> PrintPreviewForm;
extern QPointer<TMarginsForm> MarginsForm;
extern QPointer<THeaderFooterForm> HeaderFooterForm;
extern QPointer<THistoryForm> HistoryForm;
extern QPointer<TWordCountForm> WordCountForm;
extern QPointer<TDllForms> DllForms;
extern QPointer<TDLLForm> DLLForm;
extern QPointer<TfrmRTF> frmRTF;
extern QPointer<TfrmFontSmoothing> frmFontSmoothing;
extern QPointer<TfrmCreativeArt> frmCreativeArt;
extern QPointer<TfrmEBuilder> frmEBuilder;
extern QPointer<TfrmEmoticons> frmEmoticons;
extern QPointer<TfrmCustomText> frmCustomText;
extern QPointer<TfrmTemplateLibrary> frmTemplateLibrary;
extern QPointer<TfrmAddTemplate> frmAddTemplate;
extern QPointer<TfrmPageDividers> frmPageDividers;
extern QPointer<TfrmOnlineStorage> frmOnlineStorage;

class ApplicationForms {
public:
    ~ApplicationForms() { destroyAll(); }

    // Creates the dialog forms in order with the frame as their owner window; each
    // is reachable through its global at once.
    void createAll(QWidget* frame);
    // Destroys them newest first (the web window first).
    void destroyAll();

    const QList<QPointer<QWidget>>& forms() const { return forms_; }
    // Class names of the dialog forms in creation order.
    static QStringList creationOrder();

private:
    QList<QPointer<QWidget>> forms_;
};
