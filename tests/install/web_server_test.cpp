// SPDX-License-Identifier: MIT
// tools/web as a player starts it, in a pane: a copy of the script beside stand-ins for
// install-deps and cmake, and a site of one page. It serves on this machine alone
// unless HOST says otherwise, and a port already taken ends it with one line and status
// 1 before anything says that it serves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "install/install_support.hpp"

namespace morvelis::e2e {
namespace {

namespace fs = std::filesystem;

const std::string page = "<title>the site of the test</title>\n";

// A listening socket of the test's own on `address`, on a port the system chose.
class Listener {
public:
    explicit Listener(const char* address) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in where{};
        where.sin_family = AF_INET;
        ::inet_pton(AF_INET, address, &where.sin_addr);
        socklen_t length = sizeof where;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&where), length) != 0 ||
            ::listen(fd_, 1) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&where), &length) != 0) {
            ADD_FAILURE() << "no listening socket on " << address;
            return;
        }
        port_ = ntohs(where.sin_port);
    }
    ~Listener() { close(); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    int port() const { return port_; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
    int port_ = 0;
};

// The local addresses listening on `port`, as /proc/net/tcp writes them
// (0100007F is 127.0.0.1, 00000000 every address).
std::set<std::string> listening_addresses(int port) {
    std::ifstream table("/proc/net/tcp");
    std::set<std::string> found;
    std::string line;
    std::getline(table, line);  // the heading
    char port_hex[8];
    std::snprintf(port_hex, sizeof port_hex, "%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (state == "0A" && local.substr(local.find(':') + 1) == port_hex)
            found.insert(local.substr(0, local.find(':')));
    }
    return found;
}

// What a GET of `path` from 127.0.0.1:`port` answers, head and body.
std::string fetched(int port, const std::string& path) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0) {
        const std::string request = "GET " + path + " HTTP/1.0\r\n\r\n";
        if (::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size())) {
            char bytes[4096];
            for (ssize_t n; (n = ::read(fd, bytes, sizeof bytes)) > 0;) answer.append(bytes, n);
        }
    }
    ::close(fd);
    return answer;
}

class WebServer : public ::testing::Test {
protected:
    WebServer() {
        fs::create_directories(scratch / "tools");
        fs::copy_file(source_dir / "tools/web", scratch / "tools/web");
        scratch.write_file("tools/install-deps", "exit 0\n", true);
        fs::create_directories(scratch / "bin");
        scratch.write_file("bin/cmake", "#!/bin/sh\nexit 0\n", true);
        fs::create_directories(scratch / "build/web/site");
        scratch.write_file("build/web/site/index.html", page);
    }

    // `variables` (HOST=..., PORT=...) and `bash tools/web` in an 80x25 pane.
    TmuxSession& start(const std::string& variables) {
        SessionOptions options;
        options.command = recording_terminal_settings("PATH=" + quoted((scratch / "bin").string()) +
                                                      ":$PATH " + variables + " bash tools/web");
        options.working_directory = scratch.path();
        pane.emplace(options);
        return *pane;
    }

    ScratchDir scratch;
    std::optional<TmuxSession> pane;
};

struct TakenPort {
    const char* name;
    const char* taken_on;   // the test's own listener
    const char* variables;  // before the port
};
void PrintTo(const TakenPort& taken, std::ostream* out) { *out << taken.name; }

class WebServerOnATakenPort : public WebServer, public ::testing::WithParamInterface<TakenPort> {};

TEST_P(WebServerOnATakenPort, SaysSoInOneLineAndEndsWithStatus1) {
    const Listener listener(GetParam().taken_on);
    const std::string port = std::to_string(listener.port());
    TmuxSession& shown = start(std::string(GetParam().variables) + " PORT=" + port);
    EXPECT_EQ(wait_for_recorded_exit(scratch.path()), 1);
    const int next = listener.port() + 1;
    EXPECT_TRUE(shown.wait_for("tools/web: port " + port + " is in use: PORT=" + std::to_string(next) +
                               " bash tools/web serves on another\n"))
        << shown.capture();
    const std::string screen = shown.capture();
    EXPECT_EQ(screen.find("Serving"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Traceback"), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(Tools, WebServerOnATakenPort,
                         ::testing::Values(TakenPort{"ThisMachinesAddress", "127.0.0.1", ""},
                                           TakenPort{"EveryAddressWhileThisMachineIsAsked", "0.0.0.0", ""},
                                           TakenPort{"ThisMachinesAddressWhileEveryAddressIsAsked",
                                                     "127.0.0.1", "HOST=0.0.0.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ServedAddress {
    const char* name;
    const char* variables;
    const char* listening;  // as /proc/net/tcp names it
};
void PrintTo(const ServedAddress& served, std::ostream* out) { *out << served.name; }

class WebServerServing : public WebServer, public ::testing::WithParamInterface<ServedAddress> {};

TEST_P(WebServerServing, TheSiteOnTheAddressAskedForUntilCtrlC) {
    int free_port = 0;
    {
        Listener probe("127.0.0.1");
        free_port = probe.port();
    }
    const std::string port = std::to_string(free_port);
    TmuxSession& shown = start(std::string(GetParam().variables) + " PORT=" + port);
    ASSERT_TRUE(shown.wait_for("open http://localhost:" + port)) << shown.capture();
    EXPECT_EQ(listening_addresses(free_port), std::set<std::string>{GetParam().listening});
    const std::string answer = fetched(free_port, "/index.html");
    EXPECT_EQ(answer.rfind("HTTP/1.0 200", 0), 0u) << answer;
    EXPECT_NE(answer.find(page), std::string::npos) << answer;

    shown.send_keys({"C-c"});
    EXPECT_EQ(wait_for_recorded_exit(scratch.path()), 0);
    EXPECT_EQ(shown.capture().find("Traceback"), std::string::npos) << shown.capture();
    EXPECT_EQ(listening_addresses(free_port), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Tools, WebServerServing,
                         ::testing::Values(ServedAddress{"ThisMachineAlone", "", "0100007F"},
                                           ServedAddress{"EveryAddressWhenHostSaysSo", "HOST=0.0.0.0",
                                                         "00000000"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvelis::e2e
