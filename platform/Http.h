// HTTP GET over libcurl, into a file or into memory. Plain HTTP only; the
// proxy comes from the environment (http_proxy, no_proxy). The transfer runs
// on the calling thread, and the session's wait function is called about
// every 50 ms while it waits, so a window can keep its events flowing and
// offer a cancel.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace plat {

struct HttpSession {
  std::string userAgent = "Quillor";
  long connectTimeoutSeconds = 30;
  // below lowSpeedBytes a second for lowSpeedSeconds: given up
  long lowSpeedBytes = 1;
  long lowSpeedSeconds = 30;
  // Called while the transfer waits; returns false to cancel it.
  std::function<bool()> wait;
  // Called when a transfer has ended, however it ended.
  std::function<void()> finished;
};

enum class HttpResult {
  Ok,
  UrlRefused,     // not parseable or not http
  StatusError,    // status 400 or above, or none
  FileError,      // the local file could not be created
  TransferError,  // connection, timeout, broken body, write error
  Cancelled,
};

struct HttpOutcome {
  HttpResult result = HttpResult::TransferError;
  long status = 0;
  std::string message;  // for TransferError: the reason, German where known
};

// Into a file: created only once the status is below 400 (empty when the
// body is); on a transfer error what was written stays. A body of more than
// maxBytes is stopped at that size: a transfer error with a German message.
HttpOutcome httpGetFile(const HttpSession& session, const std::string& url,
                        const std::string& path, uint64_t maxBytes);
// Into memory; at most maxBytes, more is a transfer error.
HttpOutcome httpGetMemory(const HttpSession& session, const std::string& url, std::string& body,
                          size_t maxBytes = 64u * 1024u * 1024u);

}  // namespace plat
