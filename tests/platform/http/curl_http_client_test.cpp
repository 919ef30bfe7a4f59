#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

#include "platform/http/curl_http_client.h"
#include "platform/log/log.h"
#include "support/playfab/playfab_server.h"

namespace cf::http {
namespace {

using Server = cf::testing::PlayFabServer;

// Polls until every handler ran, waiting for answers in real time (bounded).
void Drain(CurlHttpClient& client) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (client.InFlight() > 0 && std::chrono::steady_clock::now() < limit) {
        client.WaitForAnswer(std::chrono::milliseconds(200));
        client.Poll();
    }
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    CurlHttpClientTest() { EXPECT_TRUE(server.Start()); }
    Server server;
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, HandlersRunOnlyFromPollWithStatusHeadersAndBody) {
    server.ServeImage("/avatars/a.png", "PNGBYTES", "image/png");
    std::vector<Response> answers;
    Request get;
    get.url = server.BaseUrl() + "/avatars/a.png";
    client.Send(get, [&](Response response) { answers.push_back(std::move(response)); });
    Request missing;
    missing.url = server.BaseUrl() + "/avatars/none.png";
    client.Send(missing, [&](Response response) { answers.push_back(std::move(response)); });
    EXPECT_EQ(client.InFlight(), 2);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(client.WaitForAnswer(std::chrono::seconds(10)));
    EXPECT_TRUE(answers.empty());  // waiting answers run only from Poll
    Drain(client);
    ASSERT_EQ(answers.size(), 2u);
    for (const Response& response : answers) {
        if (response.status == 200) {
            EXPECT_EQ(response.body, "PNGBYTES");
            EXPECT_EQ(response.HeaderValue("content-type"), "image/png");
            EXPECT_TRUE(response.IsSuccess());
        } else {
            EXPECT_EQ(response.status, 404);
            EXPECT_TRUE(response.HasAnswer());
            EXPECT_FALSE(response.IsSuccess());
        }
    }
}

TEST_F(CurlHttpClientTest, PostSendsJsonAndHeaders) {
    Request post;
    post.method = Method::Post;
    post.url = server.BaseUrl() + "/Client/LoginWithAndroidDeviceID";
    post.headers = {{"Content-Type", "application/json"}};
    post.body = R"({"TitleId":"LOCAL","AndroidDeviceId":"d","CreateAccount":true})";
    Response answer;
    client.Send(post, [&](Response response) { answer = std::move(response); });
    Drain(client);
    EXPECT_EQ(answer.status, 200);
    EXPECT_NE(answer.body.find("\"NewlyCreated\":true"), std::string::npos);
    EXPECT_EQ(server.Calls().at(0).contentType, "application/json");
}

TEST_F(CurlHttpClientTest, TimeoutsAndRefusedAddressesEndWithAnError) {
    server.ServeImage("/avatars/slow.png", "x", "image/png");
    server.SetDelay("/avatars/slow.png", 5.0);
    std::vector<Response> answers;
    Request slow;
    slow.url = server.BaseUrl() + "/avatars/slow.png";
    slow.timeoutSeconds = 0.2;
    client.Send(slow, [&](Response response) { answers.push_back(std::move(response)); });
    for (const char* refused : {"http://example.com/a.png", "ftp://127.0.0.1/a", "nonsense"}) {
        Request request;
        request.url = refused;
        client.Send(request, [&](Response response) { answers.push_back(std::move(response)); });
    }
    Drain(client);
    ASSERT_EQ(answers.size(), 4u);
    int timedOut = 0;
    for (const Response& response : answers) {
        EXPECT_FALSE(response.HasAnswer());
        EXPECT_FALSE(response.error.empty());
        timedOut += response.timedOut ? 1 : 0;
    }
    EXPECT_EQ(timedOut, 1);
    EXPECT_EQ(server.CountCalls("/avatars/slow.png"), 1);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientWithRequestsRunningDropsTheirHandlers) {
    server.ServeImage("/avatars/slow.png", "x", "image/png");
    server.SetDelay("/avatars/slow.png", 5.0);
    bool called = false;
    {
        CurlHttpClient shortLived;
        Request slow;
        slow.url = server.BaseUrl() + "/avatars/slow.png";
        shortLived.Send(slow, [&](Response) { called = true; });
    }
    EXPECT_FALSE(called);
}

// libcurl is loaded with the first request; without it the game plays on offline.
TEST(CurlLibrary, WithoutTheLibraryItIsLoggedOnceAndEveryRequestEndsWithAnError) {
    log::Capture capture;
    CurlHttpClient client({.library = "libcurl-not-installed.so.4"});
    EXPECT_FALSE(capture.HasError()) << "nothing is loaded before a request";
    std::vector<Response> answers;
    for (int i = 0; i < 2; ++i) {
        Request get;
        get.url = "http://127.0.0.1:9/avatars/a.png";
        client.Send(get, [&](Response response) { answers.push_back(std::move(response)); });
    }
    EXPECT_TRUE(answers.empty()) << "answers run only from Poll, even refusals";
    Drain(client);
    ASSERT_EQ(answers.size(), 2u);
    for (const Response& response : answers) {
        EXPECT_FALSE(response.HasAnswer());
        EXPECT_NE(response.error.find("libcurl-not-installed.so.4"), std::string::npos)
            << response.error;
    }
    EXPECT_EQ(capture.ErrorCount(), 1) << capture.Text();
    EXPECT_NE(capture.Text().find("libcurl-not-installed.so.4"), std::string::npos);
}

TEST(CurlRedirects, AGetFollowsARedirectOnlyToHttps) {
    httplib::Server redirecting;
    const int port = redirecting.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    redirecting.Get("/picture", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(base + "/image.png");
    });
    redirecting.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("PNG", "image/png");
    });
    std::thread serving([&] { redirecting.listen_after_bind(); });
    while (!redirecting.is_running()) {
        std::this_thread::yield();
    }
    Response answer;
    {
        // Gone before the server stops, so no kept-alive connection holds the stop up.
        CurlHttpClient client;
        Request get;
        get.url = base + "/picture";
        client.Send(get, [&](Response response) { answer = std::move(response); });
        Drain(client);
    }
    redirecting.stop();
    serving.join();
    // A redirect to plain http is refused, even on the loopback interface.
    EXPECT_FALSE(answer.HasAnswer());
    EXPECT_NE(answer.body, "PNG");
}

}  // namespace
}  // namespace cf::http
