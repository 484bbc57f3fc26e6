/*
 * Runs the command on the first call of certificate() and hands later callers the same paths, with
 * a flag that tells whether it worked.
 */
#pragma once
// A self-signed certificate for 127.0.0.1 and localhost, made once per test program with the
// openssl command the build found (DIFFCASE_OPENSSL_COMMAND), in a temporary folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace test_support {

struct Certificate {
    // Stays false when the command fails, although folder, cert and key are filled in by then.
    bool made = false;
    std::string folder, cert, key;
};

inline Certificate& certificate()
{
    // Initialised once, even with several threads calling; a failed attempt is kept too and not
    // tried again.
    static Certificate c = [] {
        Certificate made;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/diffcase-cert-XXXXXX";
        // mkdtemp replaces the six X's in place, so pattern then holds the real folder's path.
        if (!mkdtemp(pattern.data())) return made;
        made.folder = pattern;
        made.cert = pattern + "/cert.pem";
        made.key = pattern + "/key.pem";
        const std::string command = std::string(DIFFCASE_OPENSSL_COMMAND) +
                                    " req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
                                    " -keyout " +
                                    made.key + " -out " + made.cert +
                                    " -days 2 -subj /CN=localhost"
                                    " -addext subjectAltName=IP:127.0.0.1,DNS:localhost >/dev/null 2>&1";
        made.made = std::system(command.c_str()) == 0 && std::filesystem::exists(made.cert);
        return made;
    }();
    return c;
}

} // namespace test_support
