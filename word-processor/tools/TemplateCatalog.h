#pragma once
// The template library apart from its windows: the category list ("QuillCatelog.dat"),
// the records of every registered template ("QuillTemplateList.dat", while the
// library is shown), the current category and the shown template list. Records
// match a category by its first 25 characters, which is all a record keeps, so a
// longer category name still lists its own templates.
#include "ListFile.h"
#include "TypeList.h"

#include <QStringList>

#include <memory>

class TemplateCatalog {
public:
    QStringList categories;
    int currentCategory = -1;
    QStringList shown; // the template list: paths of the current category's records

    // The one library of the program; Save As under a ".qtm" name reaches it.
    static TemplateCatalog& instance();

    // The folder holding the two list files and "Templates".
    void setFolder(const QString& folder);
    const QString& folder() const { return folder_; }

    // Showing: reads both files (a file that cannot be read gives an empty list and
    // is then left alone at closing) and shows the current category.
    void open();
    // Closing: writes both files; the records are dropped. The first failure, if any.
    platform::Status close();
    bool isOpen() const { return records_ != nullptr; }
    const TTypeList* records() const { return records_.get(); }

    QString currentCategoryName() const;
    bool recordMatches(const TemplateRecord& record, const QString& category) const;
    // Rebuilds the shown list from the records of the current category.
    void showCurrentCategory();

    void addCategory(const QString& name);
    // Deletes the current category with its records (not its files) and writes
    // the category file at once.
    platform::Status deleteCurrentCategory();
    // Registers files in the current category; false without one.
    bool addFiles(const QStringList& paths);
    void addRecord(const QString& path);
    // Removes, for each shown row, the first record of the current category with
    // that path, then the rows.
    void removeRows(QList<int> rows);
    // Opening the first of `rows`: its path goes to the top, the rows leave the list.
    QString takeForOpen(QList<int> rows);
    // Save As under a ".qtm" name: at the top of the shown list, once.
    void addSavedTemplate(const QString& path);

    // The path "Templates/<name>.qtm" in the folder, or empty when the name is
    // empty or could leave that folder (a separator, "..", a drive colon).
    QString templatePathFor(const QString& name) const;

private:
    QString folder_;
    ListFile categoryFile_;
    ListFile recordFile_;
    std::unique_ptr<TTypeList> records_;
};
