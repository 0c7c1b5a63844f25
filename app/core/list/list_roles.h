#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>

namespace lumora {

// What the rows of a list of `Record` show their delegates, as named roles declared once beside
// the record type:
//     template <> struct ListRoles<CardModel> {
//         static constexpr const char* record = "card";            // the whole record
//         static const QList<ListRole<CardModel>>& fields();       // name, setCode, ...
//     };
// A delegate binds to the fields (`required property string name`) and takes the record only to
// act on it (open it, toggle it).
template <class Record> struct ListRole {
    QByteArray name;
    QVariant (*read)(const Record&);
};
template <class Record> struct ListRoles;

} // namespace lumora
