// The brace-format parser over any bytes: it answers true or false and never reads past the
// text's terminating zero, whatever the nesting, quoting or numbers.
#include "data/JSONParser.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Touches every value the parser reports, so that a bad one is read.
class EveryCallback : public verda::JSONParser {
protected:
    bool value(const std::string& name, const verda::JSONValue& value) override
    {
        seen += name.size() + static_cast<std::size_t>(value.asInteger() & 1) + (value.asFloat() > 0.0f);
        if (value.type == verda::JSONType::String && value.text)
            seen += std::strlen(value.text);
        return true;
    }

private:
    std::size_t seen = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    EveryCallback parser;
    parser.parse(text.c_str());
    return 0;
}
