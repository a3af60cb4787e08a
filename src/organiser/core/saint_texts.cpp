// The saints of the days of a common year, after the General Roman Calendar: the saints'
// solemnities, feasts and memorials (obligatory or optional). Days that keep no saint there
// (the Lord's and Our Lady's feasts, days without a celebration) read "N/A". Where a day keeps
// several saints, the text names the first of them, or the pair that is kept together.
#include "organiser/core/day_lines.h"

#include "calendar/core/microca3.h"

#include <array>

namespace organiser {

namespace {

// One row of the list: a date and the text shown for it. buildTable turns Month and Day into a
// place in its table, so the result does not depend on the order of the rows.
struct SaintDay {
    // Counted from 1, as Day is. The pair has to be a date that exists in a common year, because
    // buildTable uses the resulting day number as an index without checking it.
    int Month;
    int Day;
    // A plain character pointer rather than a QString, which lets the whole list be a compile-time
    // constant; buildTable makes the QStrings.
    const char *Text;
};

// Days without a saint need no row, since buildTable fills them in; 25 December, day 359, is such
// a day. A date may stand here once only, because a second row for it would replace the first
// one's text. 29 February has no row and no place in the table.
constexpr SaintDay kSaints[] = {
    // January
    {1, 2, "Basil the Great and Gregory Nazianzen"},
    {1, 7, "Raymond of Penyafort"},
    {1, 13, "Hilary"},
    {1, 17, "Anthony, Abbot"},
    {1, 20, "Fabian and Sebastian"},
    {1, 21, "Agnes"},
    {1, 22, "Vincent, Deacon"},
    {1, 24, "Francis de Sales"},
    {1, 25, "Paul (Conversion)"},
    {1, 26, "Timothy and Titus"},
    {1, 27, "Angela Merici"},
    {1, 28, "Thomas Aquinas"},
    {1, 31, "John Bosco"},
    // February
    {2, 3, "Blaise"},
    {2, 5, "Agatha"},
    {2, 6, "Paul Miki and Companions"},
    {2, 8, "Jerome Emiliani"},
    {2, 10, "Scholastica"},
    {2, 14, "Cyril and Methodius"},
    {2, 17, "Seven Holy Founders of the Servites"},
    {2, 21, "Peter Damian"},
    {2, 22, "Peter (Chair)"},
    {2, 23, "Polycarp"},
    {2, 27, "Gregory of Narek"},
    // March
    {3, 4, "Casimir"},
    {3, 7, "Perpetua and Felicity"},
    {3, 8, "John of God"},
    {3, 9, "Frances of Rome"},
    {3, 17, "Patrick"},
    {3, 18, "Cyril of Jerusalem"},
    {3, 19, "Joseph"},
    {3, 23, "Turibius of Mogrovejo"},
    // April
    {4, 2, "Francis of Paola"},
    {4, 4, "Isidore"},
    {4, 5, "Vincent Ferrer"},
    {4, 7, "John Baptist de la Salle"},
    {4, 11, "Stanislaus"},
    {4, 13, "Martin I"},
    {4, 21, "Anselm"},
    {4, 23, "George"},
    {4, 24, "Fidelis of Sigmaringen"},
    {4, 25, "Mark, Evangelist"},
    {4, 28, "Peter Chanel"},
    {4, 29, "Catherine of Siena"},
    {4, 30, "Pius V"},
    // May
    {5, 1, "Joseph the Worker"},
    {5, 2, "Athanasius"},
    {5, 3, "Philip and James, Apostles"},
    {5, 10, "John of Avila"},
    {5, 12, "Nereus and Achilleus"},
    {5, 14, "Matthias, Apostle"},
    {5, 18, "John I"},
    {5, 20, "Bernardine of Siena"},
    {5, 21, "Christopher Magallanes and Companions"},
    {5, 22, "Rita of Cascia"},
    {5, 25, "Bede the Venerable"},
    {5, 26, "Philip Neri"},
    {5, 27, "Augustine of Canterbury"},
    {5, 29, "Paul VI"},
    // June
    {6, 1, "Justin"},
    {6, 2, "Marcellinus and Peter"},
    {6, 3, "Charles Lwanga and Companions"},
    {6, 5, "Boniface"},
    {6, 6, "Norbert"},
    {6, 9, "Ephrem"},
    {6, 11, "Barnabas, Apostle"},
    {6, 13, "Anthony of Padua"},
    {6, 19, "Romuald"},
    {6, 21, "Aloysius Gonzaga"},
    {6, 22, "John Fisher and Thomas More"},
    {6, 24, "John the Baptist (Birth)"},
    {6, 27, "Cyril of Alexandria"},
    {6, 28, "Irenaeus"},
    {6, 29, "Peter and Paul, Apostles"},
    {6, 30, "First Martyrs of the Church of Rome"},
    // July
    {7, 3, "Thomas, Apostle"},
    {7, 4, "Elizabeth of Portugal"},
    {7, 5, "Anthony Zaccaria"},
    {7, 6, "Maria Goretti"},
    {7, 9, "Augustine Zhao Rong and Companions"},
    {7, 11, "Benedict"},
    {7, 13, "Henry"},
    {7, 14, "Camillus de Lellis"},
    {7, 15, "Bonaventure"},
    {7, 20, "Apollinaris"},
    {7, 21, "Lawrence of Brindisi"},
    {7, 22, "Mary Magdalene"},
    {7, 23, "Bridget"},
    {7, 24, "Sharbel Makhluf"},
    {7, 25, "James, Apostle"},
    {7, 26, "Joachim and Anne"},
    {7, 29, "Martha, Mary and Lazarus"},
    {7, 30, "Peter Chrysologus"},
    {7, 31, "Ignatius of Loyola"},
    // August
    {8, 1, "Alphonsus Liguori"},
    {8, 2, "Eusebius of Vercelli"},
    {8, 4, "John Vianney"},
    {8, 7, "Sixtus II and Companions"},
    {8, 8, "Dominic"},
    {8, 9, "Teresa Benedicta of the Cross"},
    {8, 10, "Lawrence, Deacon"},
    {8, 11, "Clare"},
    {8, 12, "Jane Frances de Chantal"},
    {8, 13, "Pontian and Hippolytus"},
    {8, 14, "Maximilian Kolbe"},
    {8, 16, "Stephen of Hungary"},
    {8, 19, "John Eudes"},
    {8, 20, "Bernard"},
    {8, 21, "Pius X"},
    {8, 23, "Rose of Lima"},
    {8, 24, "Bartholomew, Apostle"},
    {8, 25, "Louis"},
    {8, 27, "Monica"},
    {8, 28, "Augustine"},
    {8, 29, "John the Baptist (Passion)"},
    // September
    {9, 3, "Gregory the Great"},
    {9, 9, "Peter Claver"},
    {9, 13, "John Chrysostom"},
    {9, 16, "Cornelius and Cyprian"},
    {9, 17, "Robert Bellarmine"},
    {9, 19, "Januarius"},
    {9, 20, "Andrew Kim Tae-gon and Companions"},
    {9, 21, "Matthew, Apostle"},
    {9, 23, "Pius of Pietrelcina"},
    {9, 26, "Cosmas and Damian"},
    {9, 27, "Vincent de Paul"},
    {9, 28, "Wenceslaus"},
    {9, 29, "Michael, Gabriel and Raphael"},
    {9, 30, "Jerome"},
    // October
    {10, 1, "Therese of the Child Jesus"},
    {10, 2, "The Guardian Angels"},
    {10, 4, "Francis of Assisi"},
    {10, 5, "Faustina Kowalska"},
    {10, 6, "Bruno"},
    {10, 9, "Denis and Companions"},
    {10, 11, "John XXIII"},
    {10, 14, "Callistus I"},
    {10, 15, "Teresa of Avila"},
    {10, 16, "Hedwig"},
    {10, 17, "Ignatius of Antioch"},
    {10, 18, "Luke, Evangelist"},
    {10, 19, "John de Brebeuf, Isaac Jogues and Companions"},
    {10, 22, "John Paul II"},
    {10, 23, "John of Capistrano"},
    {10, 24, "Anthony Mary Claret"},
    {10, 28, "Simon and Jude, Apostles"},
    // November
    {11, 1, "All Saints"},
    {11, 3, "Martin de Porres"},
    {11, 4, "Charles Borromeo"},
    {11, 10, "Leo the Great"},
    {11, 11, "Martin of Tours"},
    {11, 12, "Josaphat"},
    {11, 15, "Albert the Great"},
    {11, 16, "Margaret of Scotland"},
    {11, 17, "Elizabeth of Hungary"},
    {11, 22, "Cecilia"},
    {11, 23, "Clement I"},
    {11, 24, "Andrew Dung-Lac and Companions"},
    {11, 25, "Catherine of Alexandria"},
    {11, 30, "Andrew, Apostle"},
    // December
    {12, 3, "Francis Xavier"},
    {12, 4, "John Damascene"},
    {12, 6, "Nicholas"},
    {12, 7, "Ambrose"},
    {12, 9, "Juan Diego"},
    {12, 11, "Damasus I"},
    {12, 13, "Lucy"},
    {12, 14, "John of the Cross"},
    {12, 21, "Peter Canisius"},
    {12, 23, "John of Kanty"},
    {12, 26, "Stephen, First Martyr"},
    {12, 27, "John, Apostle"},
    {12, 28, "The Holy Innocents"},
    {12, 29, "Thomas Becket"},
    {12, 31, "Sylvester I"},
};

// Spreads the rows over an array indexed by day number, so that SaintText needs a single array
// access. There are 366 elements because the day numbers 1 to 365 are used as they are; element 0
// belongs to no day and keeps the filler text.
std::array<QString, 366> buildTable()
{
    std::array<QString, 366> table;
    // The fill has to come before the rows are entered, or it would wipe out their texts.
    table.fill(QStringLiteral("N/A"));
    // Any year without a 29 February gives the same numbers. With a leap year the rows from March
    // on would land one place later: Casimir, 4 March, is day 63 here and would be 64, and 31
    // December would be 366, past the end of the array.
    constexpr int commonYear = 2001;
    for (const SaintDay &s : kSaints)
        table[static_cast<std::size_t>(calendar::DayOfYear(s.Day, s.Month, commonYear))] = QString::fromUtf8(s.Text);
    return table;
}

}  // namespace

// The id is the day number in a common year, 1 for 1 January to 365 for 31 December. In a leap
// year a caller has to leave 29 February out of its count: 4 March is then the 64th day, but
// Casimir is still found under 63.
QString SaintText(int id)
{
    // Built on the first call and kept for the rest of the run; C++ guarantees that the
    // initialisation happens once even when several threads call at the same time.
    static const std::array<QString, 366> table = buildTable();
    // Checked before the array is touched, because operator[] does not test its index. 0, a
    // negative number and 366 get the filler text instead.
    if (id < 1 || id > 365)
        return QStringLiteral("N/A");
    return table[static_cast<std::size_t>(id)];
}

}  // namespace organiser
