#include "shell/number_input.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "shell/console.h"

namespace skyledger {
namespace {

// Supplies the given lines, then ends the input as the console does.
LineSupplier linesOf(std::vector<std::string> lines) {
    auto next = std::make_shared<std::size_t>(0);
    return [lines = std::move(lines), next]() -> std::string {
        if (*next >= lines.size()) throw InputEnded();
        return lines[(*next)++];
    };
}

struct RealCase {
    std::vector<std::string> lines;
    std::int16_t status;
    double value;  // expected value; the variable starts at 7.0
};

TEST(FreeFormNumber, RealsFollowTheFreeFormRules) {
    const RealCase cases[] = {
        {{"2449718.5"}, 0, 2449718.5},
        {{"   -90.5   "}, 0, -90.5},
        {{"\t12"}, 0, 12.0},
        {{"40,5"}, 0, 40.0},
        {{"40/"}, 0, 40.0},
        {{"1.5 2.5"}, 0, 1.5},
        {{"950101.063000"}, 0, 950101.063},
        {{"/"}, 0, 7.0},  // a lone slash keeps the value
        {{"  / junk"}, 0, 7.0},
        {{","}, 0, 7.0},               // a null value keeps it too
        {{"", "   ", "12"}, 0, 12.0},  // empty lines give no value
        {{"3*4.5"}, 0, 4.5},           // repeat prefix
        {{"2*"}, 0, 7.0},              // repeated null value
        {{"4.0E1"}, 0, 40.0},
        {{"1d2"}, 0, 100.0},
        {{"1.5-3"}, 0, 0.0015},  // exponent given by its sign alone
        {{".5"}, 0, 0.5},
        {{"+5."}, 0, 5.0},
        {{"abc"}, 1, 7.0},
        {{"1.2.3"}, 1, 7.0},
        {{"12x"}, 1, 7.0},
        {{"+"}, 1, 7.0},
        {{"."}, 1, 7.0},
        {{"1e"}, 1, 7.0},
        {{"1e999"}, 1, 7.0},   // out of range
        {{"-1e309"}, 1, 7.0},  // no infinity, of either sign
        {{"inf"}, 1, 7.0},     // nor its name
        {{"-Infinity"}, 1, 7.0},
        {{"nan"}, 1, 7.0},
        {{"1e308"}, 0, 1e308},  // the largest finite values are numbers
        {{"-1.7976931348623157e308"}, 0, -1.7976931348623157e308},
        {{"0*5"}, 1, 7.0},  // a repeat count must be positive
        {{"*5"}, 1, 7.0},
    };
    for (const auto& c : cases) {
        double value = 7.0;
        const std::int16_t status = readFreeFormNumber(linesOf(c.lines), value);
        EXPECT_EQ(c.status, status) << c.lines.back();
        if (c.status == 0) {
            EXPECT_DOUBLE_EQ(c.value, value) << c.lines.back();
        }
    }
}

TEST(FreeFormNumber, IntegersRefuseFractionsAndOutOfRange) {
    const struct {
        const char* line;
        std::int16_t status;
        std::int16_t value;
    } cases[] = {
        {"5", 0, 5},       {"-6", 0, -6},  {"+30", 0, 30}, {"-32768", 0, -32768}, {"32767", 0, 32767},
        {"2*3", 0, 3},     {"/", 0, 99},   {"12,", 0, 12}, {"5.0", 1, 99},        {"40000", 1, 99},
        {"-32769", 1, 99}, {"1e2", 1, 99}, {"abc", 1, 99}, {"-", 1, 99},
    };
    for (const auto& c : cases) {
        std::int16_t value = 99;
        EXPECT_EQ(c.status, readFreeFormNumber(linesOf({c.line}), value)) << c.line;
        if (c.status == 0) {
            EXPECT_EQ(c.value, value) << c.line;
        }
    }
}

TEST(FreeFormNumber, EndOfInputWhileWaitingEndsTheRead) {
    double value = 1.0;
    EXPECT_THROW(readFreeFormNumber(linesOf({"", "  "}), value), InputEnded);
}

TEST(FixedField, RealsWithImpliedDecimalsBlanksAndExponents) {
    const struct {
        const char* field;
        std::int16_t status;
        double value;
    } cases[] = {
        {"950101.0     ", 0, 950101.0}, {"950101       ", 0, 9.50101},  // no point: the last five digits are decimals
        {"12           ", 0, 0.00012},  {"4.0E1        ", 0, 40.0},
        {"4E1          ", 0, 0.0004},  // implied decimals apply to the mantissa
        {"-9 0 . 0     ", 0, -90.0},   // blanks inside are ignored
        {"             ", 0, 0.0},      {"1.0D+2       ", 0, 100.0},
        {"40.0x        ", 1, 0.0},      {"--1.0        ", 1, 0.0},
        {"1.0E         ", 1, 0.0},
    };
    for (const auto& c : cases) {
        double value = -1.0;
        EXPECT_EQ(c.status, readFixedReal(c.field, 5, value)) << c.field;
        if (c.status == 0) {
            EXPECT_DOUBLE_EQ(c.value, value) << c.field;
        }
    }
}

TEST(FixedField, Integers) {
    const struct {
        const char* field;
        std::int16_t status;
        std::int16_t value;
    } cases[] = {
        {" -6", 0, -6}, {"-6 ", 0, -6}, {"- 6", 0, -6}, {"  5", 0, 5}, {"   ", 0, 0}, {"5.0", 1, 0}, {" 6a", 1, 0},
    };
    for (const auto& c : cases) {
        std::int16_t value = 99;
        EXPECT_EQ(c.status, readFixedInteger(c.field, value)) << c.field;
        if (c.status == 0) {
            EXPECT_EQ(c.value, value) << c.field;
        }
    }
}

}  // namespace
}  // namespace skyledger
