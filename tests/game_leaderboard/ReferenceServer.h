/*
 * Routes each known request through answer(), which records it and then runs one handler on the
 * in-memory state with the mutex held. A uid has to be registered by setUserInfo before the other
 * four requests accept it, since they look it up through caller(). Scores enter the boards through
 * setRaktype and are sorted only when getUserRakInfo asks for a range. httplib runs the handlers
 * on its own threads, so a test reads the state through seen() and user(), which lock and return
 * copies.
 */
#pragma once
// A leaderboard server for the tests, on 127.0.0.1: it keeps users, nick names
// and boards in memory and answers the client's five requests. Every reply is
// JSON with "status" 1 on success and 0 with a "msg" otherwise.
//
// Its reading of the board sentences: {"allrak":"allrak"} (a submission) and
// {"day":"allrak"} (a query) both name the all-time board; {"month"|"week"|"day":
// period} names that period's board. Boards are kept per tag, and a user's
// best score counts. A range holds the ranks start..end, 1-based, inclusive.
#include "tests/engine_http/LoopbackServer.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ReferenceLeaderBoardServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        std::string target; // path and query as they arrived, still encoded
        // httplib gathers the decoded query string and a form-encoded body in this one multimap,
        // so handlers read GET and POST parameters alike.
        httplib::Params params;
    };
    struct User {
        std::map<std::string, std::string> info;
        // Kept apart from info: upNickName changes only this, so after registering as "a" and
        // renaming to "b", info still holds "a".
        std::string nick;
    };

    ReferenceLeaderBoardServer()
    {
        // One request per connection: a kept-alive connection of the shared client
        // would hold stop() for the server's keep-alive timeout.
        server->set_keep_alive_max_count(1);
        server->Post("/api/index/setUserInfo", [this](const auto& req, auto& res) {
            answer(req, res, &ReferenceLeaderBoardServer::setUserInfo);
        });
        server->Post("/api/index/getNickName", [this](const auto& req, auto& res) {
            answer(req, res, &ReferenceLeaderBoardServer::getNickName);
        });
        server->Post("/api/index/upNickName", [this](const auto& req, auto& res) {
            answer(req, res, &ReferenceLeaderBoardServer::upNickName);
        });
        server->Post("/api/index/setRaktype", [this](const auto& req, auto& res) {
            answer(req, res, &ReferenceLeaderBoardServer::setRaktype);
        });
        server->Get("/api/index/getUserRakInfo", [this](const auto& req, auto& res) {
            answer(req, res, &ReferenceLeaderBoardServer::getUserRakInfo);
        });
        // A request by the wrong method, or to no known path, is seen and refused.
        server->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
            // Only the body is replaced here, so the HTTP error status httplib chose (404 for an
            // unmatched route) still reaches the client. Refusals made by the handlers below keep
            // the normal HTTP status and differ only in the JSON.
            remember(req);
            res.set_content(R"({"status":0,"msg":"no such request"})", "application/json");
        });
    }

    bool start() { return server.start(); }
    void stop() { server.stop(); }
    std::string address() const { return server.url("http", ""); }

    std::vector<Seen> seen() const
    {
        std::lock_guard lock(mutex);
        return requests;
    }
    std::optional<User> user(const std::string& uid) const
    {
        // Returning a copy matters: a reference into the map could be read while a server thread
        // changes the user.
        std::lock_guard lock(mutex);
        auto it = users.find(uid);
        if (it == users.end()) return std::nullopt;
        return it->second;
    }

private:
    using Handler = std::string (ReferenceLeaderBoardServer::*)(const httplib::Request&);

    void remember(const httplib::Request& req)
    {
        std::lock_guard lock(mutex);
        requests.push_back({req.method, req.path, req.target, req.params});
    }

    void answer(const httplib::Request& req, httplib::Response& res, Handler handler)
    {
        // Must come before the lock below, because remember() takes the same non-recursive mutex.
        // Requests that the handler then refuses are recorded too.
        remember(req);
        std::lock_guard lock(mutex);
        // The handler runs with the mutex held, so it must not call remember(), seen() or user().
        res.set_content((this->*handler)(req), "application/json");
    }

    static std::string failure(const char* why)
    {
        // The reason goes in unescaped, so it has to be plain text without quotes or backslashes.
        return std::string(R"({"status":0,"msg":")") + why + "\"}";
    }

    // A flat JSON object of strings, or nothing.
    static std::optional<std::map<std::string, std::string>> sentence(const std::string& text)
    {
        rapidjson::Document d;
        d.Parse(text.data(), text.size());
        // An empty or missing parameter fails to parse and gives nothing, whereas "{}" gives an
        // empty map and counts as valid.
        if (d.HasParseError() || !d.IsObject()) return std::nullopt;
        std::map<std::string, std::string> pairs;
        for (const auto& m :
             std::as_const(d).GetObject()) { // const: clang finds the mutable iterators' != ambiguous
            // One value of another type refuses the whole text: {"a":"1","b":2} gives nothing, not
            // just the pair for "a".
            if (!m.value.IsString()) return std::nullopt;
            pairs[std::string(m.name.GetString(), m.name.GetStringLength())] =
                std::string(m.value.GetString(), m.value.GetStringLength());
        }
        return pairs;
    }

    // Turns a sentence into the key used in boards: {"week":"12"} becomes "week:12". The period is
    // not checked, and as the other keys contain a colon, none of them can equal "allrak".
    static std::optional<std::string> boardName(const std::string& type)
    {
        auto pairs = sentence(type);
        if (!pairs || pairs->size() != 1) return std::nullopt;
        const auto& [kind, period] = *pairs->begin();
        if (kind == "allrak" || (kind == "day" && period == "allrak")) return "allrak";
        if (kind != "month" && kind != "week" && kind != "day") return std::nullopt;
        return kind + ":" + period;
    }

    // The user a request is about, when it names a registered one of this app.
    User* caller(const httplib::Request& req, const char*& why)
    {
        // Set ahead of each check, so that on a null return it names the check that failed. After
        // a success it still says "unknown user" and must be ignored. The returned pointer is into
        // users and is meant for use under the lock that answer() holds.
        why = "wrong appid";
        if (req.get_param_value("appid") != "2674") return nullptr;
        why = "no uid";
        const std::string uid = req.get_param_value("uid");
        if (uid.empty()) return nullptr;
        why = "unknown user";
        auto it = users.find(uid);
        return it == users.end() ? nullptr : &it->second;
    }

    std::string setUserInfo(const httplib::Request& req)
    {
        // These checks are repeated here because caller() would refuse a uid that is not
        // registered yet.
        if (req.get_param_value("appid") != "2674") return failure("wrong appid");
        const std::string uid = req.get_param_value("uid");
        if (uid.empty()) return failure("no uid");
        auto info = sentence(req.get_param_value("uinfo"));
        if (!info) return failure("uinfo is not a JSON object of strings");
        // Creates the user on first sight, and only after the checks, so a refused request
        // registers nobody.
        User& user = users[uid];
        user.info = *info;
        // Registering again without a "nick" replaces info but keeps the earlier nick.
        if (auto nick = info->find("nick"); nick != info->end()) user.nick = nick->second;
        return R"({"status":1})";
    }

    std::string getNickName(const httplib::Request& req)
    {
        const char* why;
        User* user = caller(req, why);
        if (!user) return failure(why);
        return json([&](auto& w) {
            w.Key("status");
            w.Int(1);
            w.Key("nick");
            w.String(user->nick.data(), static_cast<rapidjson::SizeType>(user->nick.size()));
        });
    }

    std::string upNickName(const httplib::Request& req)
    {
        const char* why;
        User* user = caller(req, why);
        if (!user) return failure(why);
        // Tests for presence, not content: an empty nick is accepted and clears the name.
        if (!req.has_param("nick")) return failure("no nick");
        user->nick = req.get_param_value("nick");
        return R"({"status":1})";
    }

    std::string setRaktype(const httplib::Request& req)
    {
        const char* why;
        if (!caller(req, why)) return failure(why);
        const auto board = boardName(req.get_param_value("type"));
        if (!board) return failure("unknown board");
        // The sentence is only checked for form; nothing from it is stored.
        if (!sentence(req.get_param_value("uinfo"))) return failure("uinfo is not a JSON object of strings");
        const std::string scoreText = req.get_param_value("score");
        size_t used = 0;
        int score = 0;
        try {
            // Empty text and values outside the range of int both throw and are refused. Text such
            // as "12abc" does not throw, but leaves used at 2 of 5 characters and is caught by the
            // size check below.
            score = std::stoi(scoreText, &used);
        } catch (...) {
            return failure("score is not a number");
        }
        if (used != scoreText.size()) return failure("score is not a number");
        // try_emplace stores the score if the user has none on this board, and otherwise yields
        // the existing entry. Scores of 50 and then 30 leave 50. Starting from the score itself,
        // not from 0, lets a first score of -5 stand as -5.
        int& best = boards[req.get_param_value("tag")][*board]
                        .try_emplace(req.get_param_value("uid"), score)
                        .first->second;
        best = std::max(best, score);
        // An array reply: the server's answer comes with a second, informative element.
        return R"([{"status":1},{"board":")" + *board + R"("}])";
    }

    std::string getUserRakInfo(const httplib::Request& req)
    {
        const char* why;
        if (!caller(req, why)) return failure(why);
        const auto board = boardName(req.get_param_value("type"));
        if (!board) return failure("unknown board");
        int start = 0, end = 0;
        try {
            start = std::stoi(req.get_param_value("start"));
            end = std::stoi(req.get_param_value("end"));
        } catch (...) {
            return failure("start and end are not numbers");
        }
        std::vector<std::pair<std::string, int>> ranked;
        // Indexing creates a missing tag or board as empty, so asking for a board nobody has
        // submitted to gives an empty list and not a failure.
        for (const auto& entry : boards[req.get_param_value("tag")][*board]) ranked.push_back(entry);
        // The entries arrive in uid order and a stable sort keeps that order among equal scores,
        // which makes ties predictable: a 30, b 50, c 50 ranks as b, c, a.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        return json([&](auto& w) {
            w.Key("status");
            w.Int(1);
            w.Key("list");
            w.StartArray();
            // The range is clipped to the ranks that exist. With three entries, 0..2 gives ranks 1
            // and 2, 3..10 gives rank 3, and 5..10 or a start beyond the end gives an empty list.
            for (int rank = std::max(start, 1); rank <= end && rank <= int(ranked.size()); ++rank) {
                const auto& [uid, score] = ranked[size_t(rank - 1)];
                // Finds an existing user: setRaktype admits only registered uids to a board, and
                // users are not removed.
                const std::string& nick = users[uid].nick;
                w.StartObject();
                w.Key("rank");
                w.Int(rank);
                w.Key("nick");
                w.String(nick.data(), static_cast<rapidjson::SizeType>(nick.size()));
                w.Key("score");
                w.Int(score);
                w.EndObject();
            }
            w.EndArray();
        });
    }

    // fill writes the members between the braces, a key before each value, and must close any
    // array or object it opens. The writer escapes the strings, so a nick with quotes in it still
    // gives valid JSON.
    template <typename Fill>
    static std::string json(Fill fill)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartObject();
        fill(writer);
        writer.EndObject();
        return buffer.GetString();
    }

    LoopbackServer<httplib::Server> server;
    // Guards requests, users and boards; mutable so that the const readers can lock it.
    mutable std::mutex mutex;
    std::vector<Seen> requests;
    std::map<std::string, User> users;
    // Holds one best score per user. The innermost map's uid order is what settles ties in
    // getUserRakInfo.
    std::map<std::string, std::map<std::string, std::map<std::string, int>>> boards; // tag, board, uid
};
