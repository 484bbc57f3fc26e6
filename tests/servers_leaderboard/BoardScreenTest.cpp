// The weekly case board in the game, against the real server: with a fresh
// save (a question, nothing sent), after a yes (a name, the board, a count
// after each win), after a no (nothing sent, ever), with the server down (a
// line saying so; the next win sends again), and the settings' switch.
#include "game/leaderboard/WeeklyBoard.h"
#include "game/screens/LayerBoard.h"
#include "game/screens/LayerLogin.h"
#include "game/screens/LayerMainUI.h"
#include "game/screens/LayerPause.h"
#include "game_screens/ScreenTestSupport.h"
#include "servers/leaderboard/BoardRules.h"
#include "tests/servers_leaderboard/RunningServer.h"
#include "tests/support/StepUntil.h"

#include <httplib.h>
#include <rapidjson/document.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

namespace {

using oak::WeeklyBoard;
using test_support::stepUntil;

const char* const kDevice = "5f0c2a8e-1b7d-4c3e-9a6f-0d2e4b8c1a3f";
// The test's own questions about this device (known()) would otherwise spend the device's
// allowance of requests, and the game's requests would then be refused.
const std::vector<std::string> kNoDeviceLimit = {"--device-limit", "off"};

class BoardScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The server takes scores for the weeks around its own clock.
        sandbox.clock.set(double(std::time(nullptr)));
        registry->add("com.qm.adscpi.QMAdsCpi", "getUUID", "()Ljava/lang/String;",
                      [](auto) { return engine::JniValue(std::string(kDevice)); });
        engine::HttpClient::setMainThreadPoster([](std::function<void()> task) {
            engine::Director::getInstance()->runOnMainThread(std::move(task));
        });
        ASSERT_TRUE(server.start(kNoDeviceLimit)) << server.server.output();
        ASSERT_TRUE(oak::LeaderBoard::setURL(server.server.address()));
        seed({{"seed-player-0001", "Inspector Quill", 12}, {"seed-player-0002", "Agent Thorne", 7}});
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene.get());
        step();
    }
    void TearDown() override
    {
        EXPECT_TRUE(stepUntil([] { return engine::HttpClient::getInstance().pendingCount() == 0; }));
        board = nullptr;
        ScreenTest::TearDown();
    }

    struct Seed {
        std::string uid, nick;
        int wins;
    };
    void seed(const std::vector<Seed>& players)
    {
        httplib::Client c("127.0.0.1", server.server.port());
        const std::string week = leaderboard::weekPeriod(std::time(nullptr));
        for (const auto& p : players) {
            ASSERT_TRUE(c.Post(("/api/index/setUserInfo?appid=2674&uid=" + p.uid + "&uinfo=" +
                                httplib::detail::encode_query_param("{\"nick\":\"" + p.nick + "\"}"))
                                   .c_str()));
            ASSERT_TRUE(c.Post(("/api/index/setRaktype?appid=2674&uid=" + p.uid +
                                "&tag=test&score=" + std::to_string(p.wins) + "&uinfo=%7B%7D&type=" +
                                httplib::detail::encode_query_param("{\"week\":\"" + week + "\"}"))
                                   .c_str()));
        }
    }

    // What the server knows of this device: its nick and week count, or nothing.
    struct Known {
        bool registered = false;
        std::string nick;
        int wins = -1; // -1: not on the board
    };
    Known known()
    {
        Known k;
        httplib::Client c("127.0.0.1", server.server.port());
        auto nick = c.Post((std::string("/api/index/getNickName?appid=2674&uid=") + kDevice).c_str());
        if (!nick || nick->status != 200) return k;
        rapidjson::Document d;
        d.Parse(nick->body.c_str());
        k.registered = true;
        k.nick = d["nick"].GetString();
        auto read = c.Get((std::string("/api/index/getUserRakInfo?appid=2674&uid=") + kDevice +
                           "&tag=test&start=1&end=1&type=" +
                           httplib::detail::encode_query_param(
                               "{\"week\":\"" + leaderboard::weekPeriod(std::time(nullptr)) + "\"}"))
                              .c_str());
        d.Parse(read->body.c_str());
        if (d.HasMember("me")) k.wins = d["me"]["score"].GetInt();
        return k;
    }

    // What the server knows once the game's requests have all been answered. Asking it in a
    // loop while they are in flight floods it from this address, and on a slow machine it
    // then refuses the game's requests too.
    Known knownOnceAnswered()
    {
        // A reply's callback runs on the step after it is posted, and may send again.
        EXPECT_TRUE(stepUntil([] {
            if (engine::HttpClient::getInstance().pendingCount() > 0) return false;
            step();
            return engine::HttpClient::getInstance().pendingCount() == 0;
        }));
        return known();
    }

    LayerBoard* openBoard()
    {
        board = LayerBoard::create();
        EXPECT_TRUE(board);
        scene->addChild(board, 9999);
        step(30); // the open effect
        return board.get();
    }
    void press(const char* name)
    {
        engine::Node* node = find(board.get(), name);
        ASSERT_NE(node, nullptr) << name;
        ASSERT_TRUE(node->isVisible()) << name;
        tapNode(node);
        step();
    }
    bool shown(const char* name) { return find(board.get(), name)->isVisible(); }
    std::string choiceFile()
    {
        std::ifstream in(dataFolder + "/" + WeeklyBoard::kFileName);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool askedTheServer() { return sandbox.logged("/api/index/"); }

    RunningServer server{"sqlite"};
    engine::RefPtr<LayerBoard> board;
};

TEST_F(BoardScreenTest, TheMainMenuButtonOpensTheBoard)
{
    runScene(LayerMainUI::createScene());
    auto* menu = dynamic_cast<LayerMainUI*>(runningScene()->getChildren().front().get());
    ASSERT_NE(menu, nullptr);
    for (const auto& child : std::vector<engine::RefPtr<engine::Node>>(menu->getChildren()))
        if (dynamic_cast<LayerLogin*>(child.get())) child->removeFromParentAndCleanup(true);
    tapNode(find(menu, "Button_Board"));
    step();
    bool opened = false;
    for (const auto& child : menu->getChildren()) opened = opened || dynamic_cast<LayerBoard*>(child.get());
    EXPECT_TRUE(opened);
}

TEST_F(BoardScreenTest, AFreshSaveIsAskedAndSendsNothing)
{
    openBoard();
    EXPECT_EQ(board->shownPanel(), LayerBoard::Panel::Ask);
    EXPECT_TRUE(shown("Sprite_ask"));
    EXPECT_FALSE(shown("Sprite_out"));
    EXPECT_FALSE(shown("Node_Board"));
    // Wins before any answer are counted here only.
    WeeklyBoard::afterWin();
    step(10);
    press("Button_Close");
    step(40);
    EXPECT_FALSE(askedTheServer());
    EXPECT_EQ(engine::HttpClient::getInstance().pendingCount(), 0u);
    EXPECT_FALSE(known().registered);
    EXPECT_EQ(WeeklyBoard::choice(), WeeklyBoard::Choice::Unasked);
}

TEST_F(BoardScreenTest, AfterAYesTheBoardShowsAndEachWinIsSent)
{
    WeeklyBoard::afterWin(); // one win before joining: sent with the yes
    openBoard();
    press("Button_Yes");
    EXPECT_EQ(board->shownPanel(), LayerBoard::Panel::Name);
    const std::string first = board->offeredName();
    EXPECT_EQ(first, WeeklyBoard::suggestedNick());
    press("Button_Other");
    const std::string picked = board->offeredName();
    EXPECT_NE(picked, first);
    press("Button_Use");
    EXPECT_EQ(board->shownPanel(), LayerBoard::Panel::Board);
    ASSERT_TRUE(stepUntil([&] { return board->boardState() != LayerBoard::BoardState::Loading; }));
    EXPECT_EQ(board->boardState(), LayerBoard::BoardState::Rows);
    auto label = [&](engine::Node* parent, const char* name) {
        return dynamic_cast<engine::TextAtlas*>(find(parent, name))->getString();
    };
    engine::Node* top = find(board.get(), "Node_row_0");
    // The list opens at its top: the first row in the window's top row.
    auto* list = dynamic_cast<engine::ScrollView*>(find(board.get(), "ScrollView_rows"));
    EXPECT_GT(top->getPositionY(), list->getContentSize().height - LayerBoard::kRowHeight);
    EXPECT_LT(top->getPositionY(), list->getContentSize().height);
    EXPECT_EQ(label(top, "AtlasLabel_nick"), "Inspector Quill");
    EXPECT_EQ(label(top, "AtlasLabel_score"), "12");
    EXPECT_EQ(label(find(board.get(), "Node_Me"), "AtlasLabel_nick"), picked);
    EXPECT_NE(choiceFile().find("choice=yes"), std::string::npos);

    const Known joined = knownOnceAnswered();
    EXPECT_EQ(joined.wins, 1);
    EXPECT_EQ(joined.nick, picked);
    for (int i = 0; i < 8; ++i) WeeklyBoard::afterWin(); // one at a time; the latest count wins out
    EXPECT_GE(knownOnceAnswered().wins, 2);
    for (int round = 0; round < 12 && knownOnceAnswered().wins <= 12; ++round) WeeklyBoard::afterWin();
    EXPECT_GT(known().wins, 12); // past the seeded leader
    board->removeFromParentAndCleanup(true);
    openBoard();
    ASSERT_TRUE(stepUntil([&] { return board->boardState() == LayerBoard::BoardState::Rows; }));
    engine::Node* me = find(board.get(), "Node_Me");
    EXPECT_TRUE(find(me, "AtlasLabel_rank")->isVisible());
    EXPECT_EQ(label(me, "AtlasLabel_rank"), "1");
    EXPECT_EQ(label(find(board.get(), "Node_row_0"), "AtlasLabel_nick"), picked);
}

TEST_F(BoardScreenTest, AfterANoNothingIsEverSent)
{
    openBoard();
    press("Button_No");
    step(40);
    EXPECT_EQ(board->getParent(), nullptr); // closed
    EXPECT_NE(choiceFile().find("choice=no"), std::string::npos);
    for (int i = 0; i < 3; ++i) WeeklyBoard::afterWin();
    openBoard();
    EXPECT_EQ(board->shownPanel(), LayerBoard::Panel::Ask);
    EXPECT_TRUE(shown("Sprite_out"));
    EXPECT_FALSE(shown("Sprite_ask"));
    step(30);
    EXPECT_FALSE(askedTheServer());
    EXPECT_FALSE(known().registered);
    // The choice outlives the process.
    WeeklyBoard::resetForTests();
    EXPECT_EQ(WeeklyBoard::choice(), WeeklyBoard::Choice::No);
    EXPECT_EQ(WeeklyBoard::weekWins(), 3);
}

TEST_F(BoardScreenTest, WithTheServerDownTheBoardSaysSoAndTheNextWinSendsAgain)
{
    const std::string address = server.server.address();
    WeeklyBoard::setNick("Agent Vance");
    WeeklyBoard::choose(true);
    ASSERT_TRUE(knownOnceAnswered().registered);
    EXPECT_EQ(server.server.stop(), 0);

    WeeklyBoard::afterWin(); // fails, silently
    ASSERT_TRUE(stepUntil([] { return engine::HttpClient::getInstance().pendingCount() == 0; }));
    openBoard();
    ASSERT_TRUE(stepUntil([&] { return board->boardState() != LayerBoard::BoardState::Loading; }));
    EXPECT_EQ(board->boardState(), LayerBoard::BoardState::Offline);
    EXPECT_TRUE(shown("Sprite_offline"));
    EXPECT_EQ(
        dynamic_cast<engine::TextAtlas*>(find(find(board.get(), "Node_Me"), "AtlasLabel_score"))->getString(),
        "1"); // the count kept on the device

    ASSERT_TRUE(server.start(kNoDeviceLimit)) << server.server.output();
    ASSERT_TRUE(oak::LeaderBoard::setURL(server.server.address()));
    WeeklyBoard::afterWin();
    EXPECT_EQ(knownOnceAnswered().wins, 2);
}

TEST_F(BoardScreenTest, TheSettingsSwitchChangesTheChoice)
{
    auto settings = LayerPause::create();
    ASSERT_TRUE(settings);
    scene->addChild(settings, 9999);
    step(30);
    auto* toggle = dynamic_cast<engine::Button*>(find(settings.get(), "Button_Board"));
    ASSERT_NE(toggle, nullptr);
    auto picture = [&] {
        const std::string& key = toggle->getNormalTexture()->key();
        return key.substr(key.rfind('/') + 1);
    };
    EXPECT_EQ(picture(), "btsoundoff.png");
    tapNode(toggle);
    step();
    EXPECT_EQ(WeeklyBoard::choice(), WeeklyBoard::Choice::Yes);
    EXPECT_EQ(picture(), "btsoundon.png");
    EXPECT_EQ(WeeklyBoard::nick(), WeeklyBoard::suggestedNick());
    EXPECT_TRUE(knownOnceAnswered().registered);
    tapNode(toggle);
    step();
    EXPECT_EQ(WeeklyBoard::choice(), WeeklyBoard::Choice::No);
    EXPECT_NE(choiceFile().find("choice=no"), std::string::npos);
}

} // namespace
