#include "Collection.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

QStringList values(const Collection &c)
{
    QStringList out;
    for (const auto &e : c)
        out << e.value.toString();
    return out;
}

}  // namespace

TEST(Collection, KeysIgnoreCaseButNotBlanks)
{
    Collection c;
    c.add(1, QStringLiteral("Clave"));
    EXPECT_TRUE(c.contains(QStringLiteral("CLAVE")));
    EXPECT_TRUE(c.contains(QStringLiteral("clave")));
    EXPECT_FALSE(c.contains(QStringLiteral(" clave")));
    EXPECT_FALSE(c.tryAdd(2, QStringLiteral("CLAVE")));
    EXPECT_EQ(c.count(), 1);
    try {
        c.add(3, QStringLiteral("clave"));
        FAIL();
    } catch (const RunError &e) {
        EXPECT_EQ(e.number(), kErrDuplicateKey);
    }
    EXPECT_EQ(c.key(1), "Clave");
}

// Keys match as Qt's case-insensitive comparison says, in a small collection (scanned) and in
// a large one (indexed): letters outside ASCII, and the signs next to the ASCII letters whose
// codes differ from them by the case bit alone.
TEST(Collection, KeysMatchTheSameWayScannedAndIndexed)
{
    const struct {
        const char16_t *stored;
        const char16_t *asked;
    } cases[] = {
        {u"AÑO", u"año"}, {u"Ejercicio", u"EJERCICIO"}, {u"a@", u"a`"}, {u"x[", u"x{"}, {u"_", u"\x7f"},
        {u"K_1", u"\u212a_1"}, {u"ÉTAT", u"état"}, {u"ÉTAT", u"etat"}, {u"Z", u"z"}, {u"Nif", u"Nig"},
        // Letters outside ASCII that fold into it, first or last, and keys alike at both ends.
        {u"kas", u"\u212aA\u017f"}, {u"\u212aas", u"KA\u017f"}, {u"s", u"\u017f"}, {u"\u00e9", u"\u00c9"},
        {u"NIF_DECL", u"nif_dexl"}, {u"NIF_DECL", u"nif_decl"}, {u"@", u"`"}, {u"a", u"ab"},
    };
    for (const auto &each : cases) {
        const QString stored = QString::fromUtf16(each.stored);
        const QString asked = QString::fromUtf16(each.asked);
        const bool same = stored.compare(asked, Qt::CaseInsensitive) == 0;
        for (const int others : {0, 40}) {
            SCOPED_TRACE((stored + QStringLiteral(" / ") + asked + QStringLiteral(" / ") + QString::number(others)).toStdString());
            Collection c;
            for (int i = 0; i < others; ++i)
                c.add(i, QStringLiteral("otra%1").arg(i));
            c.add(QStringLiteral("valor"), stored);
            EXPECT_EQ(c.contains(asked), same);
            EXPECT_EQ(c.indexOf(asked), same ? others + 1 : 0);
            EXPECT_EQ(c.tryAdd(0, asked), !same);
        }
    }
}

// A property is reassigned by taking it out and adding it again, with a value that may be
// another item of the same collection: taking one out must not move the others.
TEST(Collection, AnItemHeldFromTheCollectionSurvivesARemovalAndIsAddedBack)
{
    for (const int size : {5, 32, 60}) {
        SCOPED_TRACE(size);
        Collection c;
        for (int i = 1; i <= size; ++i)
            c.add(QStringLiteral("valor %1").arg(i), QStringLiteral("k%1").arg(i));
        const Variant &held = c.item(QStringLiteral("k%1").arg(size));
        ASSERT_TRUE(c.remove(QStringLiteral("k1")));
        c.add(held, QStringLiteral("k1"));
        EXPECT_EQ(c.item(QStringLiteral("k1")).toString(), QStringLiteral("valor %1").arg(size));
        EXPECT_EQ(c.indexOf(QStringLiteral("k1")), size);
        EXPECT_EQ(c.item(1).toString(), QStringLiteral("valor 2"));
        EXPECT_EQ(c.count(), size);
    }
}

// An item of the collection added to it again, at every size: with room at the end, when
// its slots must grow, and as the key index is built.
TEST(Collection, AnItemOfTheCollectionIsAddedToItAgainAtEverySize)
{
    for (const int size : {1, 2, 3, 4, 5, 8, 16, 31, 32, 33, 40, 64}) {
        SCOPED_TRACE(size);
        Collection c;
        for (int i = 1; i <= size; ++i)
            c.add(QStringLiteral("valor %1").arg(i), QStringLiteral("k%1").arg(i));
        c.add(c.item(1), QStringLiteral("copia"));
        c.add(*c.at(size));
        EXPECT_EQ(c.item(QStringLiteral("COPIA")).toString(), QStringLiteral("valor 1"));
        EXPECT_EQ(c.item(size + 2).toString(), QStringLiteral("valor %1").arg(size));
        EXPECT_EQ(c.indexOf(QStringLiteral("copia")), size + 1);
        EXPECT_EQ(c.key(size + 2), QString());
        for (int i = 1; i <= size; ++i)
            ASSERT_EQ(c.item(QStringLiteral("K%1").arg(i)).toString(), QStringLiteral("valor %1").arg(i));
    }
}

TEST(Collection, PositionsCountFromOneAndRemovalKeepsOrder)
{
    Collection c;
    for (int i = 1; i <= 6; ++i)
        c.add(i, QStringLiteral("K_%1").arg(i));
    EXPECT_TRUE(c.remove(QStringLiteral("k_2")));
    EXPECT_TRUE(c.removeAt(4));  // 5
    EXPECT_EQ(values(c), (QStringList{"1", "3", "4", "6"}));
    EXPECT_EQ(c.item(3).toString(), "4");
    EXPECT_EQ(c.indexOf(QStringLiteral("K_6")), 4);
    EXPECT_FALSE(c.removeAt(0));
    EXPECT_FALSE(c.removeAt(5));
    EXPECT_FALSE(c.remove(QStringLiteral("K_2")));
    EXPECT_THROW(c.item(5), RunError);
    EXPECT_THROW(c.item(QStringLiteral("nope")), RunError);
    // Removing and adding again under the same key moves the item to the end.
    c.remove(QStringLiteral("K_1"));
    c.add(1, QStringLiteral("K_1"));
    EXPECT_EQ(values(c), (QStringList{"3", "4", "6", "1"}));
}

TEST(Collection, InsertBeforeAndAfter)
{
    Collection c;
    c.add(QStringLiteral("a"), QStringLiteral("A"));
    c.add(QStringLiteral("c"), QStringLiteral("C"));
    c.addBefore(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("c"));
    c.addAfter(QStringLiteral("d"), QString(), 3);
    c.addBefore(QStringLiteral("z"), QString(), 1);
    EXPECT_EQ(values(c), (QStringList{"z", "a", "b", "c", "d"}));
    EXPECT_EQ(c.indexOf(QStringLiteral("C")), 4);
    EXPECT_THROW(c.addBefore(QStringLiteral("x"), QStringLiteral("A"), 1), RunError);
}

TEST(Collection, ReplaceKeepsPositionAndCopiesShareData)
{
    Collection c;
    c.add(1, QStringLiteral("a"));
    c.add(2, QStringLiteral("b"));
    Collection alias = c;
    EXPECT_TRUE(alias.replace(QStringLiteral("A"), 10));
    EXPECT_EQ(c.item(1).toString(), "10");
    Collection copy = c.clone();
    copy.remove(QStringLiteral("a"));
    EXPECT_EQ(c.count(), 2);
    EXPECT_EQ(copy.count(), 1);
}

TEST(Collection, DrainingFromTheFrontStaysConsistent)
{
    Collection c;
    const int n = 5000;
    for (int i = 0; i < n; ++i)
        c.add(i, QStringLiteral("k%1").arg(i));
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(c.item(1).toLong(), i);
        ASSERT_EQ(c.indexOf(QStringLiteral("k%1").arg(n - 1)), n - i);
        c.removeAt(1);
    }
    EXPECT_TRUE(c.isEmpty());
    EXPECT_EQ(c.begin(), c.end());
}

// Moving an item to the end is taking it out and adding it again: the same order, values,
// key letters and change counts, small or large, many times over (the small collection runs
// out of spare room again and again), and with a value held by the collection itself.
TEST(Collection, MovingToTheEndIsRemovingAndAddingAgain)
{
    for (const int size : {1, 5, 14, 32, 40}) {
        SCOPED_TRACE(size);
        Collection removedAndAdded;
        Collection moved;
        for (int i = 0; i < size; ++i) {
            removedAndAdded.add(i, QStringLiteral("Clave_%1").arg(i));
            moved.add(i, QStringLiteral("Clave_%1").arg(i));
        }
        for (int step = 0; step < 200; ++step) {
            const QString key = QString::fromLatin1(step % 2 ? "CLAVE_%1" : "clave_%1").arg((step * 7) % size);
            // Every third step the value is the collection's own first item.
            const Variant value = step % 3 ? Variant(int32_t(1000 + step)) : removedAndAdded.item(1);
            ASSERT_TRUE(removedAndAdded.remove(key));
            removedAndAdded.add(value, key);
            ASSERT_TRUE(step % 3 ? moved.moveToEnd(key, Variant(int32_t(1000 + step))) : moved.moveToEnd(key, moved.item(1)));
            ASSERT_EQ(moved.keys(), removedAndAdded.keys()) << step;
            ASSERT_EQ(values(moved), values(removedAndAdded)) << step;
            ASSERT_EQ(moved.indexOf(key), size);
            ASSERT_EQ(moved.item(1).toLong(), removedAndAdded.item(1).toLong());
        }
        EXPECT_EQ(moved.changeCounts(), removedAndAdded.changeCounts());
        const auto before = moved.changeCounts();
        EXPECT_FALSE(moved.moveToEnd(QStringLiteral("Ausente"), 1));
        EXPECT_EQ(moved.changeCounts(), before);
        EXPECT_EQ(moved.count(), size);
    }
}

// Small collections find keys by a scan and larger ones by an index built when they grow:
// random changes that move a collection back and forth across that size, and far past it,
// must agree with a plain list at every step (keys in any letter case, positions, removal,
// replacement, duplicates refused). One of them is reserved first and sometimes cleared at once.
TEST(Collection, SmallAndLargeCollectionsAgreeWithAPlainList)
{
    struct Model {
        QString key;
        int value;
    };
    for (const int ceiling : {8, 30, 40, 200, 1000}) {
        SCOPED_TRACE(ceiling);
        Collection c;
        const bool reserved = ceiling == 1000;
        if (reserved)
            c.reserve(ceiling);
        const uint32_t keyRange = uint32_t(std::max(60, ceiling * 2));
        std::vector<Model> model;
        uint32_t seed = 12345u + uint32_t(ceiling);
        const auto next = [&seed](uint32_t bound) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) % bound;
        };
        int serial = 0;
        for (int step = 0; step < 3000; ++step) {
            const uint32_t op = next(10);
            const bool grow = int(model.size()) < ceiling && (op < 5 || model.empty());
            if (grow) {
                // Some keys come back in another case, some items carry no key.
                const QString key = next(5) == 0 ? QString() : QStringLiteral("Clave_%1").arg(next(keyRange));
                const bool present = !key.isEmpty() && std::any_of(model.begin(), model.end(), [&](const Model &m) {
                    return m.key.compare(key, Qt::CaseInsensitive) == 0;
                });
                const QString asGiven = next(2) ? key.toUpper() : key;
                if (next(4) == 0 && !model.empty()) {
                    const int before = int(next(uint32_t(model.size()))) + 1;
                    if (present) {
                        EXPECT_THROW(c.addBefore(serial, asGiven, before), RunError);
                    } else {
                        c.addBefore(serial, asGiven, before);
                        model.insert(model.begin() + before - 1, Model{asGiven, serial});
                    }
                } else {
                    ASSERT_EQ(c.tryAdd(serial, asGiven), !present);
                    if (!present)
                        model.push_back({asGiven, serial});
                }
                ++serial;
            } else if (op < 7) {
                const size_t at = next(uint32_t(model.size()));
                if (!model[at].key.isEmpty() && next(2)) {
                    ASSERT_TRUE(c.remove(model[at].key.toLower()));
                    ASSERT_FALSE(c.contains(model[at].key));
                } else {
                    ASSERT_TRUE(c.removeAt(int(at) + 1));
                }
                model.erase(model.begin() + ptrdiff_t(at));
            } else if (op < 9) {
                const size_t at = next(uint32_t(model.size()));
                model[at].value = -serial++;
                if (!model[at].key.isEmpty() && next(3) == 0) {
                    // Taken out and added again under the key as given now: it goes last.
                    Model moved{next(2) ? model[at].key.toLower() : model[at].key, model[at].value};
                    ASSERT_TRUE(c.moveToEnd(moved.key, moved.value));
                    model.erase(model.begin() + ptrdiff_t(at));
                    model.push_back(moved);
                } else if (!model[at].key.isEmpty()) {
                    ASSERT_TRUE(c.replace(model[at].key.toUpper(), model[at].value));
                } else {
                    ASSERT_TRUE(c.replaceAt(int(at) + 1, model[at].value));
                }
            } else {
                // Drain to nothing now and then, so the scan serves again after an index.
                if (next(20) == 0 && reserved) {
                    c.clear();
                    model.clear();
                } else if (next(20) == 0) {
                    while (!model.empty()) {
                        ASSERT_TRUE(c.removeAt(1));
                        model.erase(model.begin());
                    }
                }
            }
            ASSERT_EQ(c.count(), int(model.size()));
            QStringList keys;
            for (const Model &m : model)
                keys << m.key;
            ASSERT_EQ(c.keys(), keys) << "step " << step;
            for (size_t i = 0; i < model.size(); ++i) {
                const int position = int(i) + 1;
                ASSERT_EQ(c.item(position).toLong(), model[i].value) << "step " << step;
                ASSERT_EQ(c.key(position), model[i].key);
                if (model[i].key.isEmpty())
                    continue;
                ASSERT_EQ(c.indexOf(model[i].key.toLower()), position) << "step " << step;
                ASSERT_EQ(c.item(model[i].key.toUpper()).toLong(), model[i].value);
            }
            ASSERT_FALSE(c.contains(QStringLiteral("Clave_%1").arg(keyRange)));
            ASSERT_FALSE(c.contains(QString()));
        }
    }
}

// A large list taken from the front keeps counting positions from its first item; any other
// change after that must agree with a plain list: a removal inside, an insertion, a move to the
// end, a key lookup. Every round fills the list again, two at a time, so storage given back by
// one round serves the next without either list seeing the other's items.
TEST(Collection, ALargeListTakenFromTheFrontThenChangedElsewhereAgreesWithAPlainList)
{
    const int n = 3000;
    for (const int taken : {1, 40, 1400, 1600, 2999}) {
        SCOPED_TRACE(taken);
        for (int round = 0; round < 2; ++round) {
            Collection lists[2];
            std::vector<std::pair<QString, int>> models[2];
            for (int i = 0; i < n; ++i) {
                for (int which = 0; which < 2; ++which) {
                    const int value = which * 100000 + round * 10000 + i;
                    const QString key = QStringLiteral("k%1").arg(value);
                    lists[which].add(value, key);
                    models[which].push_back({key, value});
                }
            }
            Collection &c = lists[round];
            auto &model = models[round];
            for (int i = 0; i < taken; ++i) {
                ASSERT_TRUE(c.removeAt(1));
                model.erase(model.begin());
            }
            const auto agree = [&](const char *after) {
                ASSERT_EQ(c.count(), int(model.size())) << after;
                for (size_t i = 0; i < model.size(); ++i) {
                    ASSERT_EQ(c.item(int(i) + 1).toLong(), model[i].second) << after << " at " << i + 1;
                    ASSERT_EQ(c.indexOf(model[i].first), int(i) + 1) << after;
                }
            };
            agree("taken from the front");
            const int middle = 1 + int(model.size()) / 2;
            ASSERT_TRUE(c.removeAt(middle));
            model.erase(model.begin() + middle - 1);
            agree("a removal inside");
            if (!model.empty()) {
                c.addBefore(-1, QStringLiteral("nuevo"), 1);
                model.insert(model.begin(), {QStringLiteral("nuevo"), -1});
                ASSERT_TRUE(c.moveToEnd(model[1].first, -2));
                model.push_back({model[1].first, -2});
                model.erase(model.begin() + 1);
                agree("an insertion and a move");
            }
            const auto &other = models[1 - round];
            ASSERT_EQ(lists[1 - round].count(), n);
            for (int i = 0; i < n; i += 97)
                ASSERT_EQ(lists[1 - round].item(i + 1).toLong(), other[size_t(i)].second);
        }
    }
}

// A key asked again and again through the same text (a caller's constant) is looked for first
// where it was last found. Records of one shape and of others, items taken out or moved to the
// end (their old slots still holding the key), keys in another case and one key added again
// after its removal: every answer must be the one a plain search of the items gives.
TEST(Collection, KeysAskedThroughTheSameTextAgreeWithAPlainSearchInEveryCollection)
{
    const QStringList asked = {QStringLiteral("NIF"), QStringLiteral("Clave"), QStringLiteral("IMPORTE"),
                               QStringLiteral("pais"), QStringLiteral("Nombre"), QStringLiteral("K_1"),
                               QStringLiteral("EJERCICIO"), QStringLiteral("ejercicio_2")};
    const auto plain = [](const Collection &c, const QString &key) -> std::optional<int> {
        int position = 0;
        for (const auto &entry : c) {
            ++position;
            if (entry.key.compare(key, Qt::CaseInsensitive) == 0)
                return position;
        }
        return std::nullopt;
    };
    const auto agree = [&](const Collection &c, const char *after) {
        for (const QString &key : asked) {
            const std::optional<int> expected = plain(c, key);
            ASSERT_EQ(c.contains(key), expected.has_value()) << after << " " << key.toStdString();
            ASSERT_EQ(c.indexOf(key), expected.value_or(0)) << after << " " << key.toStdString();
            const Variant *found = c.find(key);
            ASSERT_EQ(found != nullptr, expected.has_value()) << after << " " << key.toStdString();
            if (found) {
                ASSERT_EQ(found->toLong(), c.item(*expected).toLong()) << after << " " << key.toStdString();
            }
        }
    };
    uint32_t seed = 4242u;
    const auto next = [&seed](uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    };
    int serial = 0;
    for (int round = 0; round < 400; ++round) {
        // Some of the asked keys in a shuffled order, some in another case, between others.
        Collection c;
        const int size = 1 + int(next(12));
        for (int i = 0; i < size; ++i) {
            QString key = next(3) ? asked[int(next(uint32_t(asked.size())))] : QStringLiteral("Otra_%1").arg(i);
            if (next(3) == 0)
                key = key.toLower();
            c.tryAdd(++serial, key);
        }
        agree(c, "filled");
        for (int change = 0; change < 6; ++change) {
            const QString &key = asked[int(next(uint32_t(asked.size())))];
            switch (next(3)) {
            case 0:
                c.remove(key);
                agree(c, "removed");
                if (next(2)) {
                    c.tryAdd(++serial, key.toUpper());
                    agree(c, "added again");
                }
                break;
            case 1:
                c.moveToEnd(key, ++serial);
                agree(c, "moved to the end");
                break;
            default:
                c.replace(key, ++serial);
                agree(c, "replaced");
                break;
            }
        }
    }
}
