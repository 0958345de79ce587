#pragma once

#include <QString>

// Where a transfer compiles the configuration: the block file (.dat) and the HEX image (.hex)
// share one base name.
namespace transferfiles {

// The base for a configuration file name: the name less a trailing ".csv" in any letter case
// (a name such as "my.csv.bak" stays whole). A configuration without a file ("Untitled", or
// no name at all after a reset) gets "Untitled" in untitledFolder; empty when that folder is
// empty.
QString baseFor(const QString& configurationFile, const QString& untitledFolder);

// The base for a chosen HEX file: the name less a trailing ".hex" in any letter case.
QString baseForHex(const QString& hexFile);

// A folder private to this process (owner-only rights) for the files of an unnamed
// configuration, made on first use in the temporary directory, else in the user's cache
// location, and removed when the program ends. Empty when neither can be made.
QString untitledFolder();

} // namespace transferfiles
