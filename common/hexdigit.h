#pragma once

// The value of a hexadecimal digit in either case ('7' is 7, 'f' and 'F' 15), -1 for any other
// character. Serves the configuration's number and byte texts and the Intel HEX reader alike.
constexpr int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}
