#pragma once

// Test helper: whether a form shows every text whole, measured in the font each widget is drawn
// with and against the room the style leaves for the text.

#include <QStringList>

class QWidget;

// One line per text that the user cannot read whole, naming the widget and the text: for every
// widget of the form that the user sees (shown, and not wholly under a sibling that lies above
// it):
// - labels, push buttons, check boxes and radio buttons: the text fits the widget (a
//   word-wrapped label: its wrapped height fits; a push button: with a clear pixel between the
//   text and the frame on either side), and the text does not run under a sibling nor out of
//   the parent;
// - group boxes: the title fits the box;
// - tab bars: every tab fits the bar without scrolling, and the bar fits its tab widget;
// - combo boxes: the longest entry fits the closed box beside its arrow;
// - spin boxes: the lowest and the highest value fit the field, and the current one for those
//   given in `valueFields`;
// - line edits with an input mask, and those given in `valueFields`: the current text fits.
// The hidden pages of a tab widget are not looked at: show each page in turn.
QStringList cutTexts(QWidget* form, const QList<QWidget*>& valueFields = {});
