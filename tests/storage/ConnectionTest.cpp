// Opening, probing and closing a database through the storage interface.
#include "StorageTestFixture.h"

#include <QFile>
#include <functional>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// A message box that runs an action when it is shown, then answers.
class ActingBox : public platform::MessageBoxService {
public:
    ActingBox(std::function<void()> action, MsgAnswer answer) : m_action(std::move(action)), m_answer(answer) {}
    // The action runs while the caller is still waiting for the answer, which is how a test
    // changes the file or its users between a failed attempt and the retry. After the first box
    // the answer becomes Cancel, so a retry that fails again ends the loop instead of repeating it
    // for ever.
    MsgAnswer show(const QString &title, const QString &text, MsgIcon, MsgButtons, int) override
    {
        titles << title;
        texts << text;
        if (m_action)
            m_action();
        // Dropped after one use so that a second box does not repeat the change.
        m_action = nullptr;
        const MsgAnswer answer = m_answer;
        m_answer = MsgAnswer::Cancel;  // only the first box retries
        return answer;
    }
    QStringList titles;
    QStringList texts;

private:
    std::function<void()> m_action;
    MsgAnswer m_answer;
};

// An exclusive opening needs the file free of other users, so true shows that the storage
// interface has really released it.
bool canOpenExclusively(const QString &path)
{
    platform::EngineError error;
    return platform::Database::open(path, true, false, error) != nullptr;
}

}  // namespace

// The other user keeps its hold during the INSERT, so this covers writing to a shared database and
// not just opening it.
TEST_F(StorageInterfaceTest, sharedOpenAdmitsAnotherUserAndWrites)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    connect(storage, file);
    OtherUser other;
    ASSERT_TRUE(other.hold(file, QStringLiteral("shared")));
    EXPECT_TRUE(storage.booEjecutarSQL(QStringLiteral("INSERT INTO PERSONAS (NIF) VALUES ('D4')"), true, true));
    EXPECT_EQ(storage.lngRegistrosAfectados(), 1);
    EXPECT_TRUE(box().shown().isEmpty());
}

// The refusal has to show in three places: the false answer, the engine's error number kept for
// later reading, and one box. The rows are then counted from the file itself to show that the
// three people are still there.
TEST_F(StorageInterfaceTest, readOnlyOpenRefusesWritesAndKeepsTheFile)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    connect(storage, file, true);
    EXPECT_FALSE(storage.booEjecutarSQL(QStringLiteral("DELETE FROM PERSONAS"), true, false));
    EXPECT_EQ(storage.lngErrorEjecucion(), platform::kEngineCannotUpdateReadOnly);
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_EQ(box().shown()[0].title, QStringLiteral("Error de grabación en Base de Datos "));
    EXPECT_EQ(rowsOf(file, QStringLiteral("SELECT COUNT(*) FROM PERSONAS")), QStringList{QStringLiteral("3")});
}

// A failed exclusive opening only answers false, with no box. The shared opening of a missing
// file, tested further down, asks whether to retry.
TEST_F(StorageInterfaceTest, exclusiveOpenWhileAnotherProcessHoldsTheDatabaseFailsSilently)
{
    const QString file = createPeopleDatabase();
    OtherUser other;
    ASSERT_TRUE(other.hold(file, QStringLiteral("shared")));
    clsInterfazAlmacDAO36 storage;
    EXPECT_FALSE(storage.booConectar(file, true, true));
    EXPECT_EQ(storage.Dtb(), nullptr);
    EXPECT_TRUE(box().shown().isEmpty());
}

TEST_F(StorageInterfaceTest, exclusiveOpenKeepsOtherUsersOut)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    ASSERT_TRUE(storage.booConectar(file, true, false));
    OtherUser other;
    EXPECT_FALSE(other.hold(file, QStringLiteral("shared")));
    storage.CerrarBD();
    // A second object is used because the first never obtained its hold. It succeeds only if
    // CerrarBD gave up the exclusive one.
    OtherUser later;
    EXPECT_TRUE(later.hold(file, QStringLiteral("shared")));
}

// Cancel ends the attempt with no database kept. The box shows the engine's own text for a file
// not found, path included.
TEST_F(StorageInterfaceTest, sharedOpenOfAMissingFileAsksRetryOrCancelAndCancelGivesFalse)
{
    clsInterfazAlmacDAO36 storage;
    EXPECT_FALSE(storage.booConectar(path(QStringLiteral("FALTA.MDB")), false, false));
    EXPECT_EQ(storage.Dtb(), nullptr);
    ASSERT_EQ(box().shown().size(), 1);
    const auto &shown = box().shown()[0];
    EXPECT_EQ(shown.title, QStringLiteral("Base de Datos"));
    EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
    EXPECT_EQ(shown.buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(shown.text, platform::engineErrorText(platform::kEngineFileNotFound, path(QStringLiteral("FALTA.MDB"))))
        << shown.text.toStdString();
}

TEST_F(StorageInterfaceTest, retryAfterTheFileIsPutBackOpensIt)
{
    const QString source = createPeopleDatabase(QStringLiteral("ORIGEN.MDB"));
    const QString target = path(QStringLiteral("DESTINO.MDB"));
    // The target does not exist at the first attempt; it is copied into place while the box is up,
    // so the second attempt finds it.
    ActingBox retry([&] { QFile::copy(source, target); }, MsgAnswer::Retry);
    platform::setMessageBoxService(&retry);
    clsInterfazAlmacDAO36 storage;
    const bool opened = storage.booConectar(target, false, false);
    // The service points to a local object, so the fixture's box must be put back before that
    // object is destroyed. It is done before the checks because a failing ASSERT would leave the
    // test at once.
    platform::setMessageBoxService(&box());
    EXPECT_TRUE(opened);
    ASSERT_NE(storage.Dtb(), nullptr);
    EXPECT_EQ(storage.Dtb()->path(), target);
    // A single title shows that one retry was enough.
    EXPECT_EQ(retry.titles, QStringList{QStringLiteral("Base de Datos")});
}

// The old database is closed before the new one is tried, so a failure leaves the interface with
// no database rather than with the earlier one. Statements run after that fail with
// kErrObjectRequired.
TEST_F(StorageInterfaceTest, connectingAgainClosesThePreviousDatabaseEvenWhenTheNewOpenFails)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    connect(storage, file);
    EXPECT_FALSE(storage.booConectar(path(QStringLiteral("FALTA.MDB")), true, false));
    // No closed database is left behind, and the first file is free again.
    EXPECT_EQ(storage.Dtb(), nullptr);
    EXPECT_TRUE(canOpenExclusively(file));
    EXPECT_FALSE(storage.booEjecutarSQL(QStringLiteral("DELETE FROM PERSONAS"), false, false));
    EXPECT_EQ(storage.lngErrorEjecucion(), kErrObjectRequired);
}

// The flag starts as true, the opposite of the expected result, so the test also proves that the
// call writes it.
TEST_F(StorageInterfaceTest, exclusiveTestOfAFreeDatabaseLeavesNothingOpen)
{
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    bool cancel = true;
    EXPECT_TRUE(storage.booModoExclusivo(file, cancel));
    EXPECT_FALSE(cancel);
    EXPECT_EQ(storage.Dtb(), nullptr);
    EXPECT_TRUE(canOpenExclusively(file));
    EXPECT_TRUE(box().shown().isEmpty());
}

// The answer alone does not say that the database is free. A free one gives true with cancel
// false, one in use that the user gives up on gives true with cancel true, and a missing file
// given up on gives false with cancel true. Callers have to look at both values.
TEST_F(StorageInterfaceTest, exclusiveTestOfADatabaseInUseNamesThePathAndCancelAnswersTrue)
{
    const QString file = createPeopleDatabase();
    OtherUser other;
    ASSERT_TRUE(other.hold(file, QStringLiteral("shared")));
    clsInterfazAlmacDAO36 storage;
    bool cancel = false;
    EXPECT_TRUE(storage.booModoExclusivo(file, cancel));
    EXPECT_TRUE(cancel);
    ASSERT_EQ(box().shown().size(), 1);
    const auto &shown = box().shown()[0];
    EXPECT_EQ(shown.title, QStringLiteral("Base de Datos"));
    EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
    EXPECT_EQ(shown.buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(shown.text, QStringLiteral("No se ha podido abrir la base de datos \r\n") + file +
                              QStringLiteral("\r\nporque está siendo utilizada por otro usuario"));
}

TEST_F(StorageInterfaceTest, exclusiveTestRetriedAfterTheOtherUserLeavesSucceeds)
{
    const QString file = createPeopleDatabase();
    // Held through a pointer so that the box's action can end the other user's hold by destroying
    // it in the middle of the call.
    auto other = std::make_unique<OtherUser>();
    ASSERT_TRUE(other->hold(file, QStringLiteral("exclusive")));
    ActingBox retry([&] { other.reset(); }, MsgAnswer::Retry);
    platform::setMessageBoxService(&retry);
    clsInterfazAlmacDAO36 storage;
    bool cancel = true;
    const bool free = storage.booModoExclusivo(file, cancel);
    platform::setMessageBoxService(&box());
    EXPECT_TRUE(free);
    EXPECT_FALSE(cancel);
    // One box means that the second attempt found the database free.
    EXPECT_EQ(retry.texts.size(), 1);
}

// The message must not blame another user when the file simply is not there.
TEST_F(StorageInterfaceTest, exclusiveTestOfAMissingFileCancelledAnswersFalse)
{
    clsInterfazAlmacDAO36 storage;
    bool cancel = false;
    EXPECT_FALSE(storage.booModoExclusivo(path(QStringLiteral("FALTA.MDB")), cancel));
    EXPECT_TRUE(cancel);
    ASSERT_EQ(box().shown().size(), 1);
    EXPECT_FALSE(box().shown()[0].text.contains(QStringLiteral("otro usuario")));
}

// Closing has to be harmless in two states: when nothing was ever opened, and when the database
// has already been closed. The exclusive probe then shows that the first of the two calls, or at
// latest the second, released the file.
TEST_F(StorageInterfaceTest, closingTwiceOrWithoutADatabaseDoesNothingVisible)
{
    clsInterfazAlmacDAO36 never;
    never.CerrarBD();
    never.CerrarBD();
    const QString file = createPeopleDatabase();
    clsInterfazAlmacDAO36 storage;
    connect(storage, file);
    storage.CerrarBD();
    storage.CerrarBD();
    EXPECT_EQ(storage.Dtb(), nullptr);
    EXPECT_TRUE(canOpenExclusively(file));
    EXPECT_TRUE(box().shown().isEmpty());
}
