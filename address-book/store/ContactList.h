#pragma once
// The contact list: one row per contact in store order (the model, with a check box
// on every row) and the order the window shows them in (the proxy, sorted with the
// list's compare rule). Each row carries its contact's number, so a command acts on
// that contact and not on another with the same texts.

#include "ContactStore.h"

#include <QAbstractTableModel>
#include <QByteArrayView>
#include <QSortFilterProxyModel>
#include <QString>
#include <vector>

namespace address_book {

// A row shares its contact's texts: columns "Surname" (the row's caption), "Name" and
// "Email Address".
struct ContactRow {
    qint64 number = 0;
    ContactTexts texts;
    QStringView column(int index) const { return texts[index == 1 ? Name : index == 2 ? Email : Surname]; }
    QStringView surname() const { return texts[Surname]; }
    QStringView email() const { return texts[Email]; }
};

// The list's compare rule on single-byte text: only a to z fold to upper case, every
// other byte compares by its value; the first differing byte decides, and a text that
// begins the other sorts first. Negative, zero or positive. Text is compared as its
// Windows-1252 bytes ('?' for a character without one).
int compareListText(QByteArrayView a, QByteArrayView b);
int compareListText(QStringView a, QStringView b);

std::vector<ContactRow> contactRows(const ContactStore& store);

class ContactListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { ContactNumberRole = Qt::UserRole + 1 };
    static constexpr int kColumnCount = 3;

    using QAbstractTableModel::QAbstractTableModel;

    // New rows, none of them checked.
    void setRows(std::vector<ContactRow> rows);
    const ContactRow& row(int sourceRow) const { return rows_[size_t(sourceRow)]; }

    bool isChecked(int sourceRow) const { return checked_[size_t(sourceRow)]; }
    void setAllChecked(bool checked);

    // Without the generic checks: the sort asks for an index at every comparison.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ContactRow> rows_;
    std::vector<bool> checked_;
};

// The list order: ascending by the sort column with the compare rule; rows that
// compare equal keep the order they had. Sorted only when asked (sort()).
class ContactSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ContactSortProxy(ContactListModel* model, QObject* parent = nullptr);

    const ContactListModel& contacts() const { return *model_; }
    const ContactRow& rowAt(int listRow) const;
    bool isCheckedAt(int listRow) const;
    // The numbers of the checked rows, from the top of the list.
    std::vector<qint64> checkedNumbers() const;
    // The first row, from the top, whose surname begins with the text ignoring letter
    // case; -1 when none.
    int findRowBySurname(QStringView surname) const;

    // New rows (none checked), sorted by the column.
    void setRows(std::vector<ContactRow> rows, int column);
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void buildKeys(int column) const;

    ContactListModel* model_;
    // While sorting: every row's text in the sort column as its bytes, back to back,
    // so the comparisons run over one buffer instead of encoding at each of them.
    mutable QByteArray keys_;
    mutable std::vector<qsizetype> keyStarts_; // one more than the rows
    mutable int keysColumn_ = -1;
};

} // namespace address_book
