// An HTTP server on 127.0.0.1 with a free port, for the download tests:
// serves configured paths, statuses, redirects, slow and broken answers and
// records every request path. It stops with the object.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testhilfe {

struct Antwort {
  int status = 200;
  std::string body;
  std::string umleitung;  // Location of a 302
  // the body is cut after this many bytes and the connection closed
  long abbruchNach = -1;
  // sends the first byte, then nothing more until the server stops
  bool stockt = false;
};

class TestServer {
 public:
  TestServer();
  ~TestServer();
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" followed by pfad
  std::string url(const std::string& pfad = "/") const;
  void setze(const std::string& pfad, Antwort antwort);
  void setze(const std::string& pfad, const std::string& body) {
    setze(pfad, Antwort{200, body, "", -1, false});
  }
  void entferne(const std::string& pfad);
  std::vector<std::string> anfragen();  // paths in order
  std::vector<std::string> userAgents();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

// Removes the proxy variables for the process, so libcurl goes straight to
// 127.0.0.1.
void ohneProxy();

}  // namespace testhilfe
