#pragma once
// The store addresses handed to the store service: http and https addresses
// with a host, no control bytes or spaces (what the store service opens).
#include <string>

bool isStoreAddress(const std::string& address);
