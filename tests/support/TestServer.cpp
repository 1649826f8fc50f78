/*
 * Runs an HTTP server on the loopback address in its own thread and answers each GET from a map of
 * prepared answers by path. The test changes the map and reads the recorded requests while
 * handlers run, so both sides take the same mutex. A handler tries the cases in a fixed order:
 * unknown path, redirect, stalled body, body cut short, whole body. The constructor returns only
 * once the server runs, and the destructor releases stalled answers before it joins the thread.
 */
#include "tests/support/TestServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace testhilfe {

struct TestServer::Impl {
  httplib::Server server;
  std::thread faden;
  std::mutex mutex;
  std::map<std::string, Antwort> antworten;
  std::vector<std::string> anfragen, agents;
  std::atomic<bool> stopp{false};
};

TestServer::TestServer() : impl_(std::make_unique<Impl>()) {
  ohneProxy();
  Impl* i = impl_.get();
  // One request per connection: the server closes it afterwards, so the next request has to
  // connect anew.
  i->server.set_keep_alive_max_count(1);
  i->server.Get(".*", [i](const httplib::Request& req, httplib::Response& res) {
    Antwort a;
    bool da;
    {
      // The lock covers only the recording and the copy of the answer. Sending works on the copy,
      // so a stalled answer does not block setze or anfragen.
      std::lock_guard<std::mutex> l(i->mutex);
      // Recorded before the lookup, so requests that end in 404 are in the list as well.
      i->anfragen.push_back(req.path);
      i->agents.push_back(req.get_header_value("User-Agent"));
      auto it = i->antworten.find(req.path);
      da = it != i->antworten.end();
      if (da) a = it->second;
    }
    if (!da) {
      res.status = 404;
      res.set_content("nicht da", "text/plain");
      return;
    }
    res.status = a.status;
    if (!a.umleitung.empty()) {
      res.set_header("Location", a.umleitung);
      return;
    }
    if (a.stockt) {
      // Announces 1000 bytes, sends one and then holds the connection open. The loop looks at
      // stopp every 20 ms; false then breaks off the transfer.
      res.set_content_provider(1000, "application/octet-stream",
                               [i](size_t off, size_t, httplib::DataSink& sink) {
                                 if (off == 0) sink.write("x", 1);
                                 while (!i->stopp)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                 return false;
                               });
      return;
    }
    if (a.abbruchNach >= 0) {
      std::string body = a.body;
      size_t grenze = size_t(a.abbruchNach);
      // The full size is announced but the data ends at grenze. For a body of 10 bytes and a limit
      // of 4, the first call sends 4 bytes, the second starts at offset 4 and breaks off, so the
      // client misses 6.
      res.set_content_provider(body.size(), "application/octet-stream",
                               [body, grenze](size_t off, size_t, httplib::DataSink& sink) {
                                 if (off >= grenze) return false;
                                 sink.write(body.data() + off, grenze - off);
                                 return true;
                               });
      return;
    }
    res.set_content(a.body, "application/octet-stream");
  });
  // The system picks a free port. Binding before the thread starts means that port_ is known when
  // url() is first used.
  port_ = i->server.bind_to_any_port("127.0.0.1");
  i->faden = std::thread([i] { i->server.listen_after_bind(); });
  while (!i->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() {
  // Must come before stop and join: a handler in the stalled loop ends only through this flag, and
  // join would wait for it.
  impl_->stopp = true;
  impl_->server.stop();
  if (impl_->faden.joinable()) impl_->faden.join();
}

std::string TestServer::url(const std::string& pfad) const {
  return "http://127.0.0.1:" + std::to_string(port_) + pfad;
}

void TestServer::setze(const std::string& pfad, Antwort antwort) {
  std::lock_guard<std::mutex> l(impl_->mutex);
  impl_->antworten[pfad] = std::move(antwort);
}

void TestServer::entferne(const std::string& pfad) {
  std::lock_guard<std::mutex> l(impl_->mutex);
  impl_->antworten.erase(pfad);
}

std::vector<std::string> TestServer::anfragen() {
  // The list is copied under the lock, so the caller's copy does not change when further requests
  // arrive.
  std::lock_guard<std::mutex> l(impl_->mutex);
  return impl_->anfragen;
}

std::vector<std::string> TestServer::userAgents() {
  std::lock_guard<std::mutex> l(impl_->mutex);
  return impl_->agents;
}

void ohneProxy() {
  // Changes the environment of the whole process and does not restore it. The constructor calls
  // this before it starts the server thread, as changing the environment while other threads read
  // it is not allowed.
  for (const char* v :
       {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    unsetenv(v);
  setenv("no_proxy", "127.0.0.1,localhost", 1);
}

}  // namespace testhilfe
