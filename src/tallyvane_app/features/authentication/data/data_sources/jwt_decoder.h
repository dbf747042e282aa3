#pragma once

#include "core/utils/json.h"

#include <QString>

#include <stdexcept>

// Reads the claims of a JSON Web Token without checking its signature: the server
// checks it on every request; the client only needs what the token says about the user.
class JwtDecoder
{
public:
    // The payload object. Throws JwtError when the token is not three "."-separated
    // parts whose middle part is base64url (padding optional) of a UTF-8 JSON object.
    // The message never quotes the token.
    static Json payload(const QString &token);
};

class JwtError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
