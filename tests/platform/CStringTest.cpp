/*
 * Checks the string class by comparing literal results, with most attention to arguments outside
 * the string: positions and counts are clamped and do not raise errors. Each test builds its own
 * strings, and the editing tests apply their steps in sequence to one string.
 */
#include <gtest/gtest.h>

#include "platform/base/CString.h"

TEST(CString, ExtractionClampsOutOfRange)
{
    const CString s("Form 1040");
    EXPECT_EQ(s.Mid(5), "1040");
    EXPECT_EQ(s.Mid(5, 100), "1040");
    // The negative start becomes 0 and the count stays 4, so the result is four characters and not
    // one.
    EXPECT_EQ(s.Mid(-3, 4), "Form");
    EXPECT_EQ(s.Mid(50), "");
    EXPECT_EQ(s.Mid(2, -1), "");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(99), "Form 1040");
    EXPECT_EQ(s.Right(4), "1040");
    EXPECT_EQ(s.Right(99), "Form 1040");
    EXPECT_EQ(s.GetAt(99), 0);
}

TEST(CString, Searching)
{
    const CString s("a/b/c.vl1");
    EXPECT_EQ(s.Find('/'), 1);
    EXPECT_EQ(s.Find('/', 2), 3);
    EXPECT_EQ(s.Find('/', 99), -1);
    EXPECT_EQ(s.Find("c."), 4);
    EXPECT_EQ(s.Find("zz"), -1);
    EXPECT_EQ(s.ReverseFind('/'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    // The argument is a set of characters: 'c' at 4 comes before '.' at 5.
    EXPECT_EQ(s.FindOneOf(".c"), 4);
}

TEST(CString, CaseIsAsciiOnly)
{
    // Byte E9 is a letter in Windows-1252 but lies outside ASCII, so neither conversion touches
    // it.
    CString s("abc\xe9XYZ");
    s.MakeUpper();
    EXPECT_EQ(s, "ABC\xe9XYZ");
    s.MakeLower();
    EXPECT_EQ(s, "abc\xe9xyz");
    EXPECT_EQ(CString("Federal").CompareNoCase("FEDERAL"), 0);
    EXPECT_LT(CString("a").CompareNoCase("B"), 0);
    EXPECT_GT(CString("b").Compare("a"), 0);
}

TEST(CString, TrimReplaceEdit)
{
    CString s("  \t 1,234.50 \r\n");
    s.TrimLeft();
    s.TrimRight();
    EXPECT_EQ(s, "1,234.50");
    EXPECT_EQ(s.Remove(','), 1);
    EXPECT_EQ(s, "1234.50");
    CString r("aXbXc");
    EXPECT_EQ(r.Replace("X", "--"), 2);
    EXPECT_EQ(r, "a--b--c");
    // An empty search text matches nothing and counts 0 replacements.
    EXPECT_EQ(r.Replace("", "z"), 0);
    // A position past the end appends, and the Delete below likewise stops at the end of the
    // string.
    r.Insert(100, '!');
    EXPECT_EQ(r, "a--b--c!");
    r.Delete(1, 100);
    EXPECT_EQ(r, "a");
    CString z("000120");
    z.TrimLeft('0');
    EXPECT_EQ(z, "120");
}

TEST(CString, FormatAndBuffers)
{
    CString s;
    s.Format("%s_%03d", "USF1040", 7);
    EXPECT_EQ(s, "USF1040_007");
    s.AppendFormat("%c", '!');
    EXPECT_EQ(s, "USF1040_007!");
    CString b;
    char* p = b.GetBuffer(16);
    snprintf(p, 16, "abc");
    // Without an argument the length is found again from the terminator, giving 3 and not the 16
    // reserved.
    b.ReleaseBuffer();
    EXPECT_EQ(b.GetLength(), 3);
    // The given length is an upper bound; the copy stops at the embedded null.
    EXPECT_EQ(CString("abc\0def", 7), "abc");
    EXPECT_EQ(CString("x") + "y" + CString('z', 2), "xyzz");
}
