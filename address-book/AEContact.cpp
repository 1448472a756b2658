#include "AEContact.h"

#include "ContactHandoff.h"
#include "Dialogs.h"
#include "FormParts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

using namespace address_book;

namespace {

struct BoxPlace {
    int field;
    const char* label;
    int top;
    int width;
};

constexpr BoxPlace kBoxes[] = {
    {Name, "Name", 16, 121},
    {Surname, "Surname", 40, 121},
    {Street_Address, "Street Address", 104, 121},
    {City, "City", 128, 121},
    {Postal_Code, "Postal Code", 152, 121},
    {Country, "Country", 176, 121},
    {Phone, "Phone", 240, 105},
    {Fax, "Fax", 264, 105},
    {Cell, "Mobile", 288, 105},
    {Email, "Email Address", 352, 401},
    {WebPage, "Personal Webpage", 384, 401},
    {Internet_Contact, "Internet Contact eg. Skype No.", 416, 121},
};

// The Enter chain, which differs from the boxes' places on the screen.
constexpr int kChain[] = {Name, Surname, Street_Address, City, Postal_Code, Country,
                          Phone, Fax, Cell, Email, WebPage, Internet_Contact};

constexpr int kHeaderHeight = 40;

// The text without a surrogate whose other half is missing.
QString withoutHalfCharacters(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else if (!c.isSurrogate()) {
            out += c;
        }
    }
    return out;
}

} // namespace

TfrmAEContact::TfrmAEContact(ContactStore& store, QWidget* parent) : QDialog(parent), store_(store)
{
    buildWindow();
}

void TfrmAEContact::buildWindow()
{
    setWindowTitle(QStringLiteral("Add / Edit Contact"));
    setFixedSize(681, 543);
    setModal(true);

    makeHeaderBand(this, QStringLiteral("Contact Details"), 681, kHeaderHeight - 4);

    for (const BoxPlace& place : kBoxes) {
        auto* label = new QLabel(QString::fromLatin1(place.label), this);
        // A caption wider than the room before the box goes on two lines.
        label->setWordWrap(true);
        label->setGeometry(16, kHeaderHeight + place.top, 166, std::max(21, label->heightForWidth(166)));
        auto* edit = new QLineEdit(this);
        edit->setGeometry(184, kHeaderHeight + place.top, place.width, 21);
        edit->setMaxLength(contactFields()[place.field].size);
        edit->installEventFilter(this);
        boxes_[size_t(place.field - kFirstTextField)] = edit;
        connect(edit, &QLineEdit::textEdited, this, [this, edit, field = place.field](const QString& text) {
            // The box's length limit cuts a paste between two surrogates: drop the half.
            const QString whole = withoutHalfCharacters(text);
            if (whole != text) {
                const int cursor = edit->cursorPosition();
                edit->setText(whole);
                edit->setCursorPosition(std::min(cursor, int(whole.size())));
            }
            if (!loading_)
                store_.setField(field, whole);
        });
    }
    DBEdit1 = box(Name);
    DBEdit2 = box(Surname);
    DBEdit3 = box(Email);
    DBEdit4 = box(Internet_Contact);
    DBEdit5 = box(Street_Address);
    DBEdit6 = box(City);
    DBEdit7 = box(Postal_Code);
    DBEdit8 = box(Country);
    DBEdit9 = box(Phone);
    DBEdit10 = box(Fax);
    DBEdit11 = box(Cell);
    DBEdit12 = box(WebPage);

    auto* notesLabel = new QLabel(QStringLiteral("Notes"), this);
    notesLabel->setGeometry(350, kHeaderHeight + 16, 48, 21);
    RichEdit1 = new NotesBox(this);
    RichEdit1->setGeometry(400, kHeaderHeight + 16, 233, 121);

    auto* photoLabel = new QLabel(QStringLiteral("Photo"), this);
    photoLabel->setGeometry(350, kHeaderHeight + 152, 48, 21);
    DBImage1 = new QLabel(this);
    DBImage1->setGeometry(400, kHeaderHeight + 152, 233, 177);
    DBImage1->setFrameShape(QFrame::Box);
    DBImage1->setScaledContents(true);

    btnPasteFromClipbrd = makeButton(QStringLiteral("P"), this, QStringLiteral("Paste Image From Clipboard"));
    btnCopyToClipbrd = makeButton(QStringLiteral("C"), this, QStringLiteral("Copy Image To Clipboard"));
    btnImage = makeButton(QStringLiteral("..."), this, QStringLiteral("Insert Image From Dialog Box..."));
    btnPasteFromClipbrd->setGeometry(640, kHeaderHeight + 152, 30, 25);
    btnCopyToClipbrd->setGeometry(640, kHeaderHeight + 182, 30, 25);
    btnImage->setGeometry(640, kHeaderHeight + 212, 30, 25);

    btnCopyAddressToClpBrd = makeButton(QStringLiteral("Copy"), this, QStringLiteral("Copy Address For Envelope Printer"));
    btnCopyAddressToClpBrd->setGeometry(310, kHeaderHeight + 104, 50, 25);
    btnEmail = makeButton(QStringLiteral("Email"), this);
    btnEmail->setGeometry(590, kHeaderHeight + 350, 60, 25);
    btnGoTo = makeButton(QStringLiteral("Go To"), this);
    btnGoTo->setGeometry(590, kHeaderHeight + 382, 60, 25);

    btnSave = makeButton(QStringLiteral("Save"), this);
    btnSave->setGeometry(16, 500, 90, 30);
    btnCancel = makeButton(QStringLiteral("Cancel"), this);
    btnCancel->setGeometry(575, 500, 90, 30);

    connect(btnSave, &QPushButton::clicked, this, &TfrmAEContact::btnSaveClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmAEContact::btnCancelClick);
    connect(btnImage, &QPushButton::clicked, this, &TfrmAEContact::btnImageClick);
    connect(btnCopyToClipbrd, &QPushButton::clicked, this, &TfrmAEContact::btnCopyToClipbrdClick);
    connect(btnPasteFromClipbrd, &QPushButton::clicked, this, &TfrmAEContact::btnPasteFromClipbrdClick);
    connect(btnCopyAddressToClpBrd, &QPushButton::clicked, this, &TfrmAEContact::btnCopyAddressToClpBrdClick);
    connect(btnEmail, &QPushButton::clicked, this, &TfrmAEContact::btnEmailClick);
    connect(btnGoTo, &QPushButton::clicked, this, &TfrmAEContact::btnGoToClick);
}

void TfrmAEContact::loadBoxes()
{
    loading_ = true;
    const ContactRecord& r = store_.state() == ContactStore::State::Browse && store_.current() >= 0
        ? store_.at(store_.current())
        : store_.buffer();
    for (int f = kFirstTextField; f <= kLastTextField; ++f)
        box(f)->setText(r.textOf(f).toString());
    loading_ = false;
    showPhoto();
}

void TfrmAEContact::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (address_book::shownByProgram(*event))
        FormShow();
}

void TfrmAEContact::FormShow()
{
    loadBoxes();
    if (store_.state() == ContactStore::State::Insert)
        RichEdit1->clear();
    else if (store_.state() == ContactStore::State::Edit)
        LoadNotes();
    DBEdit1->setFocus();
}

QWidget* TfrmAEContact::nextInChain(QWidget* from) const
{
    for (size_t i = 0; i < std::size(kChain); ++i) {
        if (box(kChain[i]) != from)
            continue;
        return i + 1 < std::size(kChain) ? static_cast<QWidget*>(box(kChain[i + 1])) : RichEdit1;
    }
    return nullptr;
}

bool TfrmAEContact::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget* next = nextInChain(qobject_cast<QWidget*>(watched));
            if (next && next->isEnabled() && next->isVisible())
                next->setFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmAEContact::keyPressEvent(QKeyEvent* event)
{
    // Esc gives the change up like Cancel; the dialog's own Esc would close it as its
    // title bar does, which leaves the record to the refresh that saves it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        btnCancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmAEContact::LoadNotes()
{
    RichEdit1->loadRtf(store_.buffer().notes);
}

void TfrmAEContact::StoreNotes()
{
    store_.setNotes(RichEdit1->saveRtf());
}

void TfrmAEContact::btnSaveClick()
{
    // Emptied notes clear the stored notes instead of keeping the old ones.
    if (RichEdit1->isEmptyText())
        store_.setNotes(QByteArray());
    else
        StoreNotes();
    if (platform::Status s = store_.post(); !s) {
        store_.cancel();
        platform::showError(s.error());
    }
    done(QDialog::Accepted);
}

void TfrmAEContact::btnCancelClick()
{
    store_.cancel();
    done(QDialog::Rejected);
}

void TfrmAEContact::showPhoto()
{
    const QImage image = photoImage(store_.buffer().image);
    if (image.isNull())
        DBImage1->clear();
    else
        DBImage1->setPixmap(QPixmap::fromImage(image));
}

void TfrmAEContact::setPhoto(const platform::Result<QByteArray>& photo)
{
    if (!photo) {
        platform::showError(photo.error());
        return;
    }
    store_.setImage(*photo);
    showPhoto();
}

void TfrmAEContact::btnImageClick()
{
    platform::FileDialogRequest request;
    request.filters = {{QStringLiteral("All Image Files"), QStringLiteral("*.bmp;*.jpg;*.jpeg")}};
    const auto answer = platform::Dialogs::instance().openFile(request);
    if (!answer)
        return;
    setPhoto(photoFromFile(answer->path));
}

void TfrmAEContact::btnCopyToClipbrdClick()
{
    const QImage image = photoImage(store_.buffer().image);
    if (!image.isNull())
        QGuiApplication::clipboard()->setImage(image);
    platform::showInformation(QStringLiteral("Image Copied."));
}

void TfrmAEContact::btnPasteFromClipbrdClick()
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return;
    setPhoto(photoFromImage(image));
}

void TfrmAEContact::btnCopyAddressToClpBrdClick()
{
    QGuiApplication::clipboard()->setText(addressHandoffText(DBEdit1->text(), DBEdit2->text(), DBEdit5->text(),
                                                             DBEdit6->text(), DBEdit7->text(), DBEdit8->text()));
}

void TfrmAEContact::btnEmailClick()
{
    if (platform::Status s = sendEmail(DBEdit3->text()); !s)
        platform::showError(s.error());
}

void TfrmAEContact::btnGoToClick()
{
    openWebPage(DBEdit12->text());
}
