// HTTPS with a certificate and key: a self-signed pair made for the test by openssl.

#include "services_fixture.h"

#include <cstdlib>
#include <unistd.h>

namespace server::test {
namespace {

class Tls : public ServicesTest {
protected:
    // One folder per test process: ctest runs the cases side by side.
    static std::filesystem::path dir() {
        return std::filesystem::temp_directory_path() / ("lc-services-tls-" + std::to_string(::getpid()));
    }
    static void SetUpTestSuite() {
        std::filesystem::create_directories(dir());
        std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
                          (dir() / "key.pem").string() + " -out " + (dir() / "cert.pem").string() +
                          " 2>/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "openssl could not make a self-signed pair";
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir()); }
    void adjust(HostConfig& config) override {
        config.certFile = (dir() / "cert.pem").string();
        config.keyFile = (dir() / "key.pem").string();
    }
};

TEST_P(Tls, TheServicesSpeakHttpsWithTheGivenCertificate) {
    ASSERT_EQ(host_->url().rfind("https://", 0), 0u);
    Device d = client_->signUp("Secure");
    EXPECT_EQ(client_->get("/v1/me", d.bearer()).body["name"], "Secure");
    // A client that checks the certificate against it as its authority accepts it too.
    httplib::Client checked(host_->url());
    checked.set_ca_cert_path((dir() / "cert.pem").c_str());
    checked.enable_server_certificate_verification(true);
    auto res = checked.Get("/v1/health");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    // Plain HTTP to the HTTPS port gets no answer.
    httplib::Client plain("http://127.0.0.1:" + std::to_string(host_->port()));
    plain.set_read_timeout(2);
    auto none = plain.Get("/v1/health");
    EXPECT_TRUE(!none || none->status != 200);
}

TEST_P(Tls, AMissingOrMismatchedKeyStopsTheStartWithAReason) {
    HostConfig config = config_;
    config.keyFile = (dir() / "missing.pem").string();
    Host missing(config);
    try {
        missing.start();
        FAIL() << "started without a key";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.pem"), std::string::npos) << e.what();
    }
    config.keyFile = config.certFile; // a certificate is no key
    Host wrong(config);
    EXPECT_THROW(wrong.start(), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(Stores, Tls, ::testing::Values(Store::Sqlite), storeName);

} // namespace
} // namespace server::test
