#pragma once
// The contact editor: edits the store's pending insert or edit through boxes bound to
// its fields, with the notes, the photo and the hand-offs to other programs. It posts
// (Save) or cancels (Cancel) the record itself.

#include "ContactStore.h"
#include "NotesBox.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class TfrmAEContact : public QDialog {
    Q_OBJECT
public:
    TfrmAEContact(address_book::ContactStore& store, QWidget* parent = nullptr);

    void LoadNotes();
    void StoreNotes();

    void FormShow();
    void btnSaveClick();
    void btnCancelClick();
    void btnImageClick();
    void btnCopyToClipbrdClick();
    void btnPasteFromClipbrdClick();
    void btnCopyAddressToClpBrdClick();
    void btnEmailClick();
    void btnGoToClick();

    // The box of a store field (Name .. WebPage).
    QLineEdit* box(int field) const { return boxes_[size_t(field - address_book::kFirstTextField)]; }
    // The next box of the Enter chain; the notes box after the last.
    QWidget* nextInChain(QWidget* from) const;

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10,
        *DBEdit11, *DBEdit12;
    address_book::NotesBox* RichEdit1 = nullptr;
    QLabel* DBImage1 = nullptr;
    QPushButton *btnSave, *btnCancel, *btnPasteFromClipbrd, *btnCopyToClipbrd, *btnImage, *btnCopyAddressToClpBrd,
        *btnEmail, *btnGoTo;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildWindow();
    void loadBoxes();
    void showPhoto();
    void setPhoto(const platform::Result<QByteArray>& photo);

    address_book::ContactStore& store_;
    std::array<QLineEdit*, address_book::kTextFieldCount> boxes_{};
    bool loading_ = false;
};
