#pragma once
// Small contacts for the address book's tests.

#include "ContactStore.h"

#include <QFile>
#include <gtest/gtest.h>

namespace address_book::fixtures {

inline ContactRecord contact(const QString& name, const QString& surname, const QString& email = QString())
{
    ContactRecord r;
    r.setText(Name, name);
    r.setText(Surname, surname);
    r.setText(Email, email);
    return r;
}

// Posts one contact through insert/post at the cursor's place.
inline void add(ContactStore& store, const ContactRecord& record)
{
    ASSERT_TRUE(store.insert().ok());
    for (int f = kFirstTextField; f <= kLastTextField; ++f)
        store.setField(f, record.textOf(f));
    store.setNotes(record.notes);
    store.setImage(record.image);
    const platform::Status s = store.post();
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
}

inline void append(ContactStore& store, const ContactRecord& record)
{
    store.toEnd();
    add(store, record);
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace address_book::fixtures
