#pragma once
// The rows of the contact list and their sort order. Each row carries its contact's
// number, so a command acts on that contact and not on another with the same texts.

#include <QByteArrayView>
#include <QString>
#include <vector>

namespace address_book {

class ContactStore;

struct ContactRow {
    qint64 number = 0;
    QString surname; // column 0, the row's caption
    QString name;    // column 1
    QString email;   // column 2
    const QString& column(int index) const { return index == 1 ? name : index == 2 ? email : surname; }
};

// The list's compare rule on single-byte text: only a to z fold to upper case, every
// other byte compares by its value; the first differing byte decides, and a text that
// begins the other sorts first. Negative, zero or positive.
int compareListText(QByteArrayView a, QByteArrayView b);
int compareListText(QStringView a, QStringView b);

std::vector<ContactRow> contactRows(const ContactStore& store);

// Ascending by the column with the compare rule; equal texts keep store order.
void sortContactRows(std::vector<ContactRow>& rows, int column);

// The first row whose surname begins with the text, ignoring letter case; -1 when none.
int findRowBySurname(const std::vector<ContactRow>& rows, const QString& surname);

} // namespace address_book
