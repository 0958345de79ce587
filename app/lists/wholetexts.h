#pragma once

class QTreeView;

// Makes every text of a one-column tree readable whole, as the action list's are: the column is
// as wide as the widest text shown, and never narrower than the tree, so that rows and their
// highlighting reach across it; a horizontal scroll bar reaches the end of a longer text instead
// of the text being cut. In a long tree the toolkit measures the rows in view and about a
// thousand around them; the column is measured again once the tree has been scrolled.
void keepTextsWhole(QTreeView* tree);
