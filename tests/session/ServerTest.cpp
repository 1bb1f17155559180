#ifdef FENDA_WITH_POSTGRES
#include "platform/postgres/Server.h"

#include <csignal>

#include "SessionContract.h"
#include "tests/support/PostgresServer.h"

namespace FendaMaestros::tests {
namespace {

using Kind = ErrorBd::Kind;
using namespace std::chrono_literals;

/// What clerks meet on a server and never in a folder.
class PostgresServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!PostgresServer::installed()) return;
        server = std::make_unique<PostgresServer>();
        companies = std::make_unique<postgres::Server>(server->create("contabilidad"), 100ms);
        companies->prepare();
        companies->create({.name = "Una", .fiscalYear = 2026});
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        if (!server) GTEST_SKIP() << "PostgreSQL is not installed";
        session = companies->open("Una");
        connection = session->Conexion();
        connection->run({"DELETE FROM Centro", {}});
    }

    void insertCentre(const char* name) { connection->run({"INSERT INTO Centro (Centro_Des) VALUES (?)", {name}}); }
    std::int64_t number(const std::string& sql) { return connection->Execute("SELECT " + sql)->cell(0, 0).integer(); }
    std::int64_t centres() { return number("COUNT(*) FROM Centro"); }
    void restart(int signal) {
        server->stop(signal);
        server->start();
    }

    static inline std::unique_ptr<PostgresServer> server;
    static inline std::unique_ptr<postgres::Server> companies;
    std::unique_ptr<SesionBd> session;
    std::shared_ptr<ConexionBd> connection;
};

TEST_F(PostgresServerTest, WhatWasLostBetweenTwoGesturesIsConnectedAgain) {
    insertCentre("uno");
    restart(SIGINT);
    EXPECT_EQ(centres(), 1);
    restart(SIGINT);
    insertCentre("dos");
    restart(SIGKILL);
    connection->BeginTrans();
    insertCentre("tres");
    connection->CommitTrans();
    EXPECT_EQ(centres(), 3);
}

TEST_F(PostgresServerTest, WhatIsLostInATransactionIsToldAndKeepsNothing) {
    for (const int signal : {SIGINT, SIGKILL}) {
        connection->BeginTrans();
        insertCentre("uno");
        connection->BeginTrans();
        restart(signal);
        EXPECT_EQ(errorOf([&] { insertCentre("dos"); }), Kind::Lost);
        EXPECT_THROW(centres(), ErrorBd);
        EXPECT_THROW(connection->BeginTrans(), ErrorBd);
        connection->RollbackTrans();
        EXPECT_THROW(insertCentre("tres"), ErrorBd);
        EXPECT_THROW(connection->CommitTrans(), ErrorBd);
        connection->RollbackTrans();
        EXPECT_EQ(centres(), 0);
    }
    connection->BeginTrans();
    insertCentre("uno");
    restart(SIGKILL);
    // Behind a crash these may get the number of the one that was lost, and are kept.
    const auto others = companies->open("Una");
    for (int other = 0; other < 5; ++other)
        others->Conexion()->run({"INSERT INTO Centro (Centro_Des) VALUES ('otro')", {}});
    EXPECT_EQ(errorOf([&] { connection->CommitTrans(); }), Kind::Lost);
    connection->RollbackTrans();
    EXPECT_EQ(centres(), 5);
}

TEST_F(PostgresServerTest, WhatCannotBeTidiedKeepsNobodyFromWorking) {
    server->execute("contabilidad", {"REVOKE DELETE ON fenda.marcas FROM fenda_puesto"});
    connection = companies->open("Una")->Conexion();
    insertCentre("uno");
    EXPECT_EQ(centres(), 1);
    server->execute("contabilidad", {"GRANT DELETE ON fenda.marcas TO fenda_puesto"});
}

TEST_F(PostgresServerTest, AServerThatIsNotThereIsToldSoon) {
    server->stop(SIGINT);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { centres(); }), Kind::Lost);
    EXPECT_EQ(errorOf([&] { insertCentre("uno"); }), Kind::Lost);
    EXPECT_EQ(errorOf([&] { companies->list(); }), Kind::Lost);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    server->start();
    EXPECT_EQ(centres(), 0);
}

TEST_F(PostgresServerTest, AServerThatFallsSilentIsLost) {
    const auto process = static_cast<pid_t>(number("pid FROM pg_stat_activity WHERE application_name = 'fenda'"));
    connection->BeginTrans();
    insertCentre("uno");
    kill(process, SIGSTOP);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { centres(); }), Kind::Lost);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
    kill(process, SIGCONT);
    connection->RollbackTrans();
    EXPECT_EQ(centres(), 0);
}

TEST_F(PostgresServerTest, ClerksReadAndWriteRowsAndNothingElse) {
    for (const bool inside : {false, true}) {
        if (inside) connection->BeginTrans();
        for (const char* hostile :
             {"SELECT lo_create(0)", "SELECT set_config('role', 'postgres', false)", "SELECT pg_sleep (1)",
              "SELECT pg_catalog.lo_create(0)", "SELECT \"lo_create\"(0)", "SELECT [lo_create](0)",
              "SELECT nextval('Centro_Centro_Id_seq')", "SELECT * FROM query_to_xml('x', true, true, '')",
              "SELECT $$x$$", "SELECT * INTO x FROM Centro", "SELECT * FROM Centro FOR UPDATE",
              "WITH x AS (DELETE FROM Centro RETURNING 1) SELECT * FROM x"})
            EXPECT_EQ(errorOf([&] { connection->Execute(hostile); }), Kind::Refused) << hostile;
        insertCentre("uno");
        if (inside) connection->CommitTrans();
    }
    EXPECT_EQ(centres(), 2);
    for (const char* structure : {"TRUNCATE empresa_1.centro", "DROP TABLE empresa_1.centro", "CREATE TABLE x (y int)",
                                  "ALTER TABLE empresa_1.centro ADD x int", "DELETE FROM fenda.empresas"})
        EXPECT_THROW(server->execute("contabilidad", {"SET ROLE fenda_puesto", structure}), std::runtime_error)
            << structure;
}

TEST_F(PostgresServerTest, ATableThatChangesUnderAClerkIsReadAnew) {
    const std::string all = "SELECT * FROM Centro";
    insertCentre("uno");
    const int before = connection->Execute(all)->columnCount();
    server->execute("contabilidad", {"ALTER TABLE empresa_1.centro ADD COLUMN mas bigint"});
    EXPECT_EQ(connection->Execute(all)->columnCount(), before + 1);
    connection->BeginTrans();
    insertCentre("dos");
    server->execute("contabilidad", {"ALTER TABLE empresa_1.dpto ADD COLUMN mas bigint"});
    EXPECT_EQ(connection->Execute(all)->rowCount(), 2);
    connection->CommitTrans();
    server->execute("contabilidad", {"ALTER TABLE empresa_1.centro DROP COLUMN mas"});
}

TEST_F(PostgresServerTest, AWatchedSeriesAsksOnceForTheSame) {
    insertCentre("uno");
    const auto other = companies->open("Una");
    connection->watchReads([](int) { return true; });
    EXPECT_EQ(centres(), 1);
    other->Conexion()->run({"DELETE FROM Centro", {}});
    EXPECT_EQ(centres(), 1);
    connection->watchReads({});
    EXPECT_EQ(centres(), 0);
    int rows = 0;
    connection->watchReads([&](int read) { return (rows = read) < 100; });
    const auto part = connection->Execute("SELECT * FROM PCta");
    EXPECT_TRUE(part->Partial);
    EXPECT_EQ(part->rowCount(), 100);
    connection->watchReads([](int) -> bool { throw std::runtime_error("listener"); });
    EXPECT_THROW(connection->Execute("SELECT * FROM PCta"), std::runtime_error);
    connection->watchReads({});
    EXPECT_EQ(centres(), 0);
}

TEST_F(PostgresServerTest, WhatIsNoPlaceForCompaniesIsTold) {
    const postgres::Server unprepared(server->create("ajena"));
    EXPECT_FALSE(unprepared.exists());
    EXPECT_EQ(errorOf([&] { unprepared.list(); }), Kind::NotADatabase);
    EXPECT_EQ(errorOf([&] { unprepared.create({.name = "Una", .fiscalYear = 2026}); }), Kind::NotADatabase);
    server->execute("contabilidad", {"UPDATE fenda.empresas SET version = 99"});
    EXPECT_EQ(errorOf([&] { companies->open("Una"); }), Kind::NewerVersion);
    server->execute("contabilidad", {"UPDATE fenda.empresas SET version = 1", "CREATE ROLE ajeno LOGIN"});
    const postgres::Server strange(server->connection("contabilidad") + " user=ajeno");
    EXPECT_EQ(errorOf([&] { strange.open("Una"); }), Kind::ReadOnly);
    EXPECT_EQ(errorOf([&] { strange.prepare(); }), Kind::ReadOnly);
    server->execute("contabilidad", {"COMMENT ON SCHEMA fenda IS 'preparación 0'"});
    EXPECT_EQ(errorOf([&] { companies->open("Una"); }), Kind::NotADatabase);
    companies->prepare();
    EXPECT_TRUE(companies->open("Una"));

    EXPECT_EQ(postgres::Server("postgresql://ana:secreto@conta:5433/datos").place(),
              "servidor conta, puerto 5433, base de datos datos");
    EXPECT_EQ(errorOf([] { postgres::Server("host=conta cosa").place(); }), Kind::Refused);
}

}  // namespace
}  // namespace FendaMaestros::tests

#endif
