#pragma once

#include <QString>

// Where a compile writes the configuration: the block file (.dat) and the HEX image (.hex)
// share one base name.
namespace transferfiles {

// The two files that a compile writes.
struct CompiledFiles
{
    QString blocks;  // base + ".dat"
    QString image;   // base + ".hex"
};

// The files for a configuration file, which a transfer compiles beside it: the base is the
// name less a trailing ".csv" in any letter case (a name such as "my.csv.bak" stays whole). A
// configuration without a file ("Untitled", or no name at all after a reset) gets "Untitled"
// in untitledFolder; both names are empty when that folder is empty.
CompiledFiles forConfiguration(const QString& configurationFile, const QString& untitledFolder);

// The files for a HEX file chosen to compile to: the base is the name less a trailing ".hex" in
// any letter case.
CompiledFiles forChosenImage(const QString& hexFile);

// A folder private to this process (owner-only rights) for the files of an unnamed
// configuration, made on first use in the temporary directory, else in the user's cache
// location, and removed when the main window goes (removeUntitledFolder) or the program ends.
// Empty when neither can be made.
QString untitledFolder();

// Removes that folder with what it holds, if it was made; from any thread. The window removes it
// when it goes, so does a program that ends at its deadline after a signal.
void removeUntitledFolder();

} // namespace transferfiles
