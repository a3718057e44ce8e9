// The web backend as a module the game loads after its first frame (or at
// its first request): libcurl and the some thirty libraries behind it
// (TLS, Kerberos, LDAP, ...) cost some 18 ms at every start when linked
// into the program. The engine's symbols come from the program that loads
// this (it exports them), so there is one main-thread queue.
// Created on the loader's thread: curl_global_init is safe there, before any
// worker, as this libcurl reports itself thread-safe.
#include "platform/net/CurlWeb.h"

extern "C" __attribute__((visibility("default"))) engine::IWebBackend* quiz_net_create() {
  return new platform::CurlWeb();
}

extern "C" __attribute__((visibility("default"))) void quiz_net_destroy(engine::IWebBackend* backend) {
  delete backend;
}
