// A local PlayFab-compatible server with a demo leaderboard, for trying the game's online
// features without the real service, and with --facebook a Graph-compatible server beside it for
// the device sign-in. Serves on 127.0.0.1 only and runs until interrupted.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include <unistd.h>

#include "support/facebook/facebook_server.h"
#include "support/playfab/playfab_server.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnSignal(int signal) {
    stopSignal = signal;
}

void AddDemoPlayers(cf::testing::PlayFabServer& server) {
    static const char* kNames[] = {"Maple", "Juniper", "Bramble", "Clover", "Hazel", "Sorrel",
                                   "Tansy", "Yarrow",  "Wren",    "Fennel", "Basil", "Thyme"};
    int index = 0;
    for (const char* name : kNames) {
        cf::testing::PlayFabServer::Player player;
        player.displayName = name;
        const bool jpeg = index % 2 == 1;
        const std::string path = "/avatars/" + std::to_string(index) + (jpeg ? ".jpg" : ".png");
        const auto r = static_cast<std::uint8_t>(60 + 15 * index);
        const auto g = static_cast<std::uint8_t>(200 - 12 * index);
        const std::string bytes = jpeg ? cf::testing::EncodeJpeg(128, 128, r, g, 140)
                                       : cf::testing::EncodePng(128, 128, r, g, 140);
        server.ServeImage(path, bytes, jpeg ? "image/jpeg" : "image/png");
        player.avatarUrl = server.BaseUrl() + path;
        player.statistics["Level"] = 60 - 4 * index;
        server.AddPlayer(player);
        ++index;
    }
}

constexpr const char* kFacebookAppId = "local-app";
constexpr const char* kFacebookClientToken = "local-client-token";

// The player who confirms codes at the local verification page, known to both servers.
cf::testing::FacebookServer::User FacebookPlayer(cf::testing::PlayFabServer& playfab) {
    cf::testing::FacebookServer::User user;
    user.id = "424242";
    user.name = "Rowan Ash";
    user.email = "rowan@example.org";
    // A colour nothing else on the map wears, so a screenshot shows where the picture is.
    user.picturePng = cf::testing::EncodePng(180, 180, 230, 40, 170);
    user.token = "local-user-token-424242";
    playfab.AddFacebookToken(user.token, user.id, user.name);
    return user;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string device;
    bool facebook = false;
    int pollInterval = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (arg == "--device" && i + 1 < argc) {
            device = argv[++i];
        } else if (arg == "--facebook") {
            facebook = true;
        } else if (arg == "--poll-interval" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            pollInterval = std::atoi(argv[++i]);
        } else {
            std::cerr
                << "usage: crumbfold-local-backend [--port <n>] [--device <id>] [--facebook\n"
                   "                               [--poll-interval <seconds>]]\n"
                   "Serves a PlayFab-compatible back end with a demo leaderboard on\n"
                   "127.0.0.1 (any free port unless given) until interrupted. Every device\n"
                   "signs in (a new account per unknown device); --device links that\n"
                   "install id (\"playfab_device_id\" of the game's preferences) to the demo\n"
                   "player \"You\", at level 9 with a picture. --facebook also serves the\n"
                   "Facebook device sign-in on another free port: the code the game shows is\n"
                   "confirmed on its page /device (a browser, or a POST of user_code), for the\n"
                   "Facebook player \"Rowan Ash\"; the game polls every --poll-interval s (5).\n";
            return 2;
        }
    }
    cf::testing::PlayFabServer server({.acceptAnyDevice = true});
    if (!server.Start(port)) {
        std::cerr << "crumbfold-local-backend: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    AddDemoPlayers(server);
    if (!device.empty()) {
        cf::testing::PlayFabServer::Player you;
        you.displayName = "You";
        server.ServeImage("/avatars/you.png", cf::testing::EncodePng(96, 128, 240, 120, 60),
                          "image/png");
        you.avatarUrl = server.BaseUrl() + "/avatars/you.png";
        you.statistics["Level"] = 9;
        server.LinkDevice(device, server.AddPlayer(you));
    }
    std::unique_ptr<cf::testing::FacebookServer> graph;
    std::string graphSetting;
    if (facebook) {
        graph = std::make_unique<cf::testing::FacebookServer>(kFacebookAppId, kFacebookClientToken);
        if (!graph->Start()) {
            std::cerr << "crumbfold-local-backend: cannot listen for the Facebook server\n";
            return 1;
        }
        graph->SetCodeTiming(420, pollInterval);
        graph->SetVerificationPage(graph->BaseUrl() + "device", FacebookPlayer(server));
        // The back end builds the avatar address of a Facebook player from this.
        graphSetting = ", \"GraphBaseUrl\": \"" + graph->BaseUrl() + "\"";
    }
    std::cout << "Local PlayFab server on " << server.BaseUrl() << "\n"
              << "Put this in playfab.json in the game's data folder:\n"
              << "  {\"TitleId\": \"LOCAL\", \"BaseUrl\": \"" << server.BaseUrl() << "\""
              << graphSetting << "}\n"
              << "or pass --backend " << server.BaseUrl() << " to the programs that take it.\n";
    if (graph) {
        std::cout << "Local Facebook server on " << graph->BaseUrl() << "\n"
                  << "Put this in facebook.json in the game's data folder:\n"
                  << "  {\"AppId\": \"" << kFacebookAppId << "\", \"ClientToken\": \""
                  << kFacebookClientToken << "\", \"GraphBaseUrl\": \"" << graph->BaseUrl()
                  << "\"}\n"
                  << "Enter the game's sign-in code at " << graph->BaseUrl() << "device\n";
    }
    std::cout << std::flush;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    while (stopSignal == 0) {
        pause();
    }
    server.Stop();
    return 0;
}
