#pragma once

#include <QString>
#include <QStringList>

namespace zelvik {

// The names of a table's rows (the bands, the modes) as a choice list shows them, in the table's order.
template <typename Table> QStringList namesOf(const Table& table) {
    QStringList names;
    for (const auto& row : table)
        names << QString::fromLatin1(row.name.data(), qsizetype(row.name.size()));
    return names;
}

} // namespace zelvik
