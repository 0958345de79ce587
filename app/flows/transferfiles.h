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
// in untitledFolder (untitledfolder::path()); both names are empty when that folder is empty.
CompiledFiles forConfiguration(const QString& configurationFile, const QString& untitledFolder);

// The files for a HEX file chosen to compile to: the base is the name less a trailing ".hex" in
// any letter case.
CompiledFiles forChosenImage(const QString& hexFile);

} // namespace transferfiles
