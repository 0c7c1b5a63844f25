#pragma once

#include <QString>
#include <QStringList>

namespace lumora {

// How the details of a copy read on screen. The codes are the server's (the card database's):
// finishes nonfoil / foil / etched, conditions mint … poor, languages en, fr, de ….
namespace copy_details {

// The grading scale's short marks, as collectors write them: M, NM, EX, GD, LP, PL, PO.
QString conditionMark(const QString& condition);
// "Near Mint (NM)", … in the interface's language; empty for no condition.
QString conditionName(const QString& condition);
// Empty for a plain copy, "Foil", "Etched".
QString finishName(const QString& finish);
// The language's code in capitals (FR, EN, ZHS …), empty for none.
QString languageMark(const QString& language);
// "Français", "Anglais", … in the interface's language; the code itself for an unknown one.
QString languageName(const QString& language);

// The codes, in their order on the grading scale and in the card database's list.
const QStringList& conditions();
const QStringList& finishes();
const QStringList& languages();

} // namespace copy_details

} // namespace lumora
