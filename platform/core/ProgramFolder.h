#pragma once
// The folder of the running program file: every data file of a program is named
// relative to it, never to the working folder. Tests point it at a folder of their own.

#include <QString>

namespace platform::ProgramFolder {

QString path();
// path() joined with a relative file name ("Halvorn.ini", "Tools/Data/Contavo.cds").
QString file(const QString& relative);

// For tests and probes: use this folder instead of the executable's. An empty path
// goes back to the executable's folder.
void setOverride(const QString& folder);

} // namespace platform::ProgramFolder
