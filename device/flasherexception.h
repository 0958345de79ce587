#pragma once

#include <string>

// Thrown by the flash images when a range or a page does not fit; carries only its message.
class FlasherException
{
public:
    explicit FlasherException(std::string text) : message(std::move(text)) {}
    const std::string& what() const { return message; }

private:
    std::string message;
};
