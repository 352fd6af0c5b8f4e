/*
 * Checks what the server agrees to in a TLS handshake and that it compresses nothing. Each offer
 * goes out on a new connection that allows one protocol version and, below TLS 1.3, a chosen
 * cipher list, so the handshake's success tells whether the server takes that combination.
 */
#include "tests/server/frontend/ServedFrontEnd.h"

namespace gloomward::test {
namespace {

class TlsProfile : public ServedFrontEnd {
 protected:
  void SetUp() override { serve({}); }
};

// TLS 1.3, and TLS 1.2 only with ECDHE key exchange (forward secrecy) and AEAD suites (no CBC).
TEST_F(TlsProfile, onlyForwardSecretAeadSuitesAreAgreed) {
  struct Case {
    std::string offer;
    TlsOffer tls;
    bool agreed;
  };
  // The refused TLS 1.2 offers lack ECDHE, an AEAD cipher or both. SECLEVEL=0 lets the client's
  // OpenSSL offer TLS 1.1 at all; otherwise the handshake could fail on the client's side and
  // prove nothing about the server.
  const std::vector<Case> cases = {
      {"TLS 1.3", {TLS1_3_VERSION, TLS1_3_VERSION}, true},
      {"TLS 1.2 ECDHE AES-GCM", {TLS1_2_VERSION, TLS1_2_VERSION, "ECDHE-RSA-AES128-GCM-SHA256"}, true},
      {"TLS 1.2 ECDHE ChaCha20", {TLS1_2_VERSION, TLS1_2_VERSION, "ECDHE-RSA-CHACHA20-POLY1305"}, true},
      {"TLS 1.2 static RSA, CBC", {TLS1_2_VERSION, TLS1_2_VERSION, "AES128-SHA"}, false},
      {"TLS 1.2 static RSA, GCM", {TLS1_2_VERSION, TLS1_2_VERSION, "AES256-GCM-SHA384"}, false},
      {"TLS 1.2 ECDHE, CBC", {TLS1_2_VERSION, TLS1_2_VERSION, "ECDHE-RSA-AES128-SHA256:ECDHE-RSA-AES256-SHA"}, false},
      {"TLS 1.2 DHE, GCM", {TLS1_2_VERSION, TLS1_2_VERSION, "DHE-RSA-AES128-GCM-SHA256"}, false},
      {"TLS 1.1", {TLS1_1_VERSION, TLS1_1_VERSION, "ALL@SECLEVEL=0"}, false},
  };
  for (const auto& c : cases) {
    RawConnection connection(port());
    // A failed TCP connection would otherwise pass for a refused offer.
    ASSERT_TRUE(connection.connected()) << c.offer;
    EXPECT_EQ(connection.startTls(c.tls), c.agreed) << c.offer << ": " << connection.tlsCipher();
    EXPECT_FALSE(connection.tlsCompressed()) << c.offer;
  }
}

// Compressed answers that carry a token would let an attacker guess it from their sizes.
TEST_F(TlsProfile, answersAreNeverCompressed) {
  RawConnection connection(port());
  ASSERT_TRUE(connection.startTls());
  // The client offers three encodings, so an answer without Content-Encoding is the server's
  // choice.
  connection.send("GET /params HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: br, gzip, deflate\r\n\r\n");
  const std::string answer = connection.receiveUntil("\r\n\r\n", std::chrono::milliseconds(10'000));
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
  EXPECT_EQ(answer.find("Content-Encoding"), std::string::npos) << answer;
}

}  // namespace
}  // namespace gloomward::test
