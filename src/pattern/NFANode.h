// Node classes of the pattern engine. A compiled pattern is a chain of nodes;
// Match walks it by backtracking: each node tests the subject at a position
// and hands the rest of the subject to its next node, returning the end
// position of the whole match or -1.
//
// Every class exists for both text widths: BasicNFAXNode<char> is NFAXNode,
// BasicNFAXNode<wchar_t> is NFAXUNode.
#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <cctype>
#include <string>
#include <type_traits>
#include <vector>

#include "CharSet.h"
#include "Pattern.h"

// Per-width character helpers.
template <class CharT> struct PatternChars;

// Code goes through unsigned char so bytes above 0x7F give 128..255 rather than negative codes.
// Lower and Upper also cast to unsigned char first, because std::tolower and std::toupper are
// undefined for negative values other than EOF.
template <> struct PatternChars<char> {
    static uint32_t Code(char c) { return static_cast<unsigned char>(c); }
    static char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
    static char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
    static char FromCode(uint32_t c) { return static_cast<char>(c); }
};

// Wide characters are case-mapped with towlower and towupper, so the result depends on the current
// C locale. FromCode truncates a code to the width of wchar_t.
template <> struct PatternChars<wchar_t> {
    static uint32_t Code(wchar_t c) { return static_cast<uint32_t>(c); }
    static wchar_t Lower(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); }
    static wchar_t Upper(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); }
    static wchar_t FromCode(uint32_t c) { return static_cast<wchar_t>(c); }
};

// Narrow, printable form of a text for diagnostics (wide texts converted in
// the current locale, unconvertible characters as "?").
std::string PatternNarrow(const std::string &s);
std::string PatternNarrow(const std::wstring &s);

// Picks the diagnostic name by text width at compile time. For example, X = Char gives
// "NFACharNode" for char and "NFACharUNode" for wchar_t. It refers to CharT, so it only compiles
// inside these templates.
#define TVA_NFA_NAME(X) (std::is_same_v<CharT, char> ? "NFA" #X "Node" : "NFA" #X "UNode")

// A one-character test that quantifier loops run inline.
template <class CharT> struct CharTest {
    // CIChar expects c to be already lowercased, and CIClass expects a set of lowercased codes,
    // because the subject character is lowered before the test. Any ignores c, set and inv.
    enum Kind { Char, CIChar, Class, CIClass, Any } kind = Char;
    CharT c = 0;
    // Borrowed pointer into the CharSet member of the node that filled this test. It is valid only
    // while that node lives.
    const CharSet *set = nullptr;
    bool inv = false;

    // The inv flag flips a class test through "!= inv". With the set {'a'} and inv true, 'b' gives
    // Has false, and false != true yields true.
    bool operator()(CharT x) const
    {
        using C = PatternChars<CharT>;
        switch (kind) {
        case Char: return x == c;
        case CIChar: return C::Lower(x) == c;
        case Class: return set->Has(C::Code(x)) != inv;
        case CIClass: return set->Has(C::Code(C::Lower(x))) != inv;
        case Any: return true;
        }
        // Reached only for a kind value outside the enum.
        return false;
    }
};

// Abstract node. Match gets the whole subject s, the matcher m (groups, budget, loop state) and a
// position p. It returns the end of the overall match through this node's continuation, or -1.
template <class CharT>
class BasicNFANode {
public:
    using String = std::basic_string<CharT>;
    using Matcher = BasicMatcher<CharT>;
    using Pattern = BasicPattern<CharT>;

    // The continuation. An accept node may have none; every other Match here dereferences next
    // without a check.
    BasicNFANode *next = nullptr;

    virtual ~BasicNFANode() = default;
    // Adds the nodes reachable from this one to P's node set.
    virtual void CollectNodes(Pattern *p)
    {
        // Only this node and its direct next are passed. Nodes that own inner chains override this
        // to add their inner head as well.
        p->AddNode(this);
        if (next)
            p->AddNode(next);
    }
    virtual int Match(const String &s, Matcher *m, int p) const = 0;
    // "%*c" pads the single space to indent*2 characters. Indent 0 still prints one space, indent
    // 1 prints two.
    virtual void Dump(int indent) const { std::printf("%*c%s\n", indent * 2, ' ', Name()); }
    virtual bool IsGroupHead() const { return false; }
    virtual bool IsStartOfInput() const { return false; }

    virtual const char *Name() const = 0;
    // A single-character element fills T.
    virtual bool GetCharTest(CharTest<CharT> *) const { return false; }
    // The character (compared exactly) that any match from here starts with.
    virtual bool FirstChar(CharT *) const { return false; }
    // Inner chains Dump shows below this node's line; nullptr when none.
    virtual const BasicNFANode *Inner() const { return nullptr; }

protected:
    // Recursion into the continuation is cut off with -1 once the matcher reports its stack limit
    // reached. Nodes that call next->Match directly check StackOk themselves first.
    int Next(const String &s, Matcher *m, int p) const { return m->StackOk() ? next->Match(s, m, p) : -1; }
};

// Prints the chain from N up to (not including) STOP.
template <class CharT>
void DumpChain(const BasicNFANode<CharT> *n, int indent, const BasicNFANode<CharT> *stop)
{
    // Stops at STOP because some inner chains do not end in nullptr: alternation branches run on
    // into the or node's next, and a loop's body runs back into the loop node.
    for (; n && n != stop; n = n->next)
        n->Dump(indent);
}

template <class CharT>
class BasicNFAStartNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    const char *Name() const override { return TVA_NFA_NAME(Start); }
    // Tries each start q from p to n inclusive, so an empty match at the end of the text is
    // possible. In whole-text mode it tries only p.
    int Match(const String &s, Matcher *m, int p) const override
    {
        const int n = static_cast<int>(s.size());
        CharT first;
        bool hint = this->next->FirstChar(&first);
        // Example: with s = "xxab", a first character of 'a' and p = 0, the skip jumps q straight
        // to 2. When no 'a' remains, the search fails at once, since any match must begin with
        // that character.
        for (int q = p; q <= n; q++) {
            if (!m->WholeText() && hint) {
                while (q < n && s[q] != first)
                    q++;
                if (q >= n)
                    return -1;
            }
            // Groups are cleared and group 0 start is set before every attempt, so captures from a
            // failed start do not carry over.
            m->ClearGroups();
            m->Start(0) = q;
            int r = this->Next(s, m, q);
            if (r >= 0)
                return r;
            // An abort from the matcher (for example, budget spent) ends the search instead of
            // trying later starts.
            if (m->WholeText() || m->Aborted())
                break;
        }
        return -1;
    }
};

template <class CharT>
class BasicNFAEndNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    const char *Name() const override { return TVA_NFA_NAME(End); }
    // Records group 0 end and returns p as the overall match end. In whole-text mode a match must
    // stop exactly at the end of the subject.
    int Match(const String &s, Matcher *m, int p) const override
    {
        if (m->WholeText() && p != static_cast<int>(s.size()))
            return -1;
        m->End(0) = p;
        return p;
    }
};

template <class CharT>
class BasicNFACharNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    explicit BasicNFACharNode(CharT c) : ch(c) {}
    CharT ch;
    const char *Name() const override { return TVA_NFA_NAME(Char); }
    // The bounds test comes before s[p], so p equal to the size fails cleanly.
    int Match(const String &s, Matcher *m, int p) const override
    {
        if (p < static_cast<int>(s.size()) && s[p] == ch)
            return this->Next(s, m, p + 1);
        return -1;
    }
    void Dump(int indent) const override
    {
        // Prints the character code in hex with at least two digits; 'A' shows as 0x41.
        std::printf("%*c%s(0x%02X)\n", indent * 2, ' ', Name(), PatternChars<CharT>::Code(ch));
    }
    bool GetCharTest(CharTest<CharT> *t) const override
    {
        t->kind = CharTest<CharT>::Char;
        t->c = ch;
        return true;
    }
    // An exact character lets the start node and greedy quantifiers skip positions that cannot
    // begin the rest of the match.
    bool FirstChar(CharT *c) const override
    {
        *c = ch;
        return true;
    }
};

template <class CharT>
class BasicNFACICharNode : public BasicNFACharNode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    // The pattern character is lowered once here. Match lowers each subject character, so pattern
    // 'A' stores 'a' and matches both 'a' and 'A'.
    explicit BasicNFACICharNode(CharT c) : BasicNFACharNode<CharT>(PatternChars<CharT>::Lower(c)) {}
    const char *Name() const override { return TVA_NFA_NAME(CIChar); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        if (p < static_cast<int>(s.size()) && PatternChars<CharT>::Lower(s[p]) == this->ch)
            return this->Next(s, m, p + 1);
        return -1;
    }
    bool GetCharTest(CharTest<CharT> *t) const override
    {
        t->kind = CharTest<CharT>::CIChar;
        t->c = this->ch;
        return true;
    }
    // Overridden to give no hint. The inherited version would report the lowered character, and
    // the exact comparison used for hints would then wrongly skip uppercase occurrences.
    bool FirstChar(CharT *) const override { return false; }
};

template <class CharT>
class BasicNFAQuoteNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    explicit BasicNFAQuoteNode(const String &q) : text(q) {}
    String text;
    const char *Name() const override { return TVA_NFA_NAME(Quote); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        // The remaining length is checked before compare, so compare never runs past the end. The
        // unsigned subtraction assumes p is at most s.size(). Example: s = "abc", p = 2, text "cd"
        // leaves 1 < 2 and fails.
        if (s.size() - static_cast<size_t>(p) < text.size() || s.compare(p, text.size(), text) != 0)
            return -1;
        return this->Next(s, m, p + static_cast<int>(text.size()));
    }
    void Dump(int indent) const override
    {
        std::printf("%*c%s(\"%s\")\n", indent * 2, ' ', Name(), PatternNarrow(text).c_str());
    }
    bool FirstChar(CharT *c) const override
    {
        // An empty literal consumes nothing, so the first character comes from whatever follows
        // it.
        if (text.empty())
            return this->next->FirstChar(c);
        *c = text[0];
        return true;
    }
};

template <class CharT>
class BasicNFACIQuoteNode : public BasicNFAQuoteNode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    // Lowercases the stored text once, so Match only needs to lower the subject side.
    explicit BasicNFACIQuoteNode(const String &q) : BasicNFAQuoteNode<CharT>(q)
    {
        for (auto &c : this->text)
            c = PatternChars<CharT>::Lower(c);
    }
    const char *Name() const override { return TVA_NFA_NAME(CIQuote); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        const String &t = this->text;
        if (s.size() - static_cast<size_t>(p) < t.size())
            return -1;
        for (size_t i = 0; i < t.size(); i++)
            if (PatternChars<CharT>::Lower(s[p + i]) != t[i])
                return -1;
        return this->Next(s, m, p + static_cast<int>(t.size()));
    }
    // No hint, for the same reason as the case-insensitive character node: hints are compared
    // exactly.
    bool FirstChar(CharT *) const override { return false; }
};

template <class CharT>
class BasicNFAClassNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    // Holds its own copy of the set. Character tests built from this node point into this copy.
    BasicNFAClassNode(const CharSet &s, bool inverted) : set(s), inv(inverted) {}
    CharSet set;
    bool inv;
    const char *Name() const override { return TVA_NFA_NAME(Class); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        if (p < static_cast<int>(s.size()) && set.Has(PatternChars<CharT>::Code(s[p])) != inv)
            return this->Next(s, m, p + 1);
        return -1;
    }
    void Dump(int indent) const override
    {
        // Shows only the number of values in the set and the inversion flag, not the values.
        std::printf("%*c%s(%d vals, inv=%s)\n", indent * 2, ' ', Name(), static_cast<int>(set.Count()),
                    inv ? "true" : "false");
    }
    bool GetCharTest(CharTest<CharT> *t) const override
    {
        // An inverted empty set accepts every character, so the Any kind lets Scan take all
        // available characters without testing any.
        t->kind = inv && set.Empty() ? CharTest<CharT>::Any : CharTest<CharT>::Class;
        t->set = &set;
        t->inv = inv;
        return true;
    }
};

template <class CharT>
class BasicNFACIClassNode : public BasicNFAClassNode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    // The set passed on is produced by Mapped with a function that lowercases each code. For char,
    // FromCode truncates codes above 255 before lowering.
    BasicNFACIClassNode(const CharSet &s, bool inverted)
        : BasicNFAClassNode<CharT>(
              s.Mapped([](uint32_t c) {
                  using C = PatternChars<CharT>;
                  return C::Code(C::Lower(C::FromCode(c)));
              }),
              inverted)
    {
    }
    const char *Name() const override { return TVA_NFA_NAME(CIClass); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        using C = PatternChars<CharT>;
        // Lowers the subject character before testing it against the set, then applies the
        // inversion.
        if (p < static_cast<int>(s.size()) && this->set.Has(C::Code(C::Lower(s[p]))) != this->inv)
            return this->Next(s, m, p + 1);
        return -1;
    }
    bool GetCharTest(CharTest<CharT> *t) const override
    {
        t->kind = CharTest<CharT>::CIClass;
        t->set = &this->set;
        t->inv = this->inv;
        return true;
    }
};

template <class CharT>
class BasicNFAAcceptNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    const char *Name() const override { return TVA_NFA_NAME(Accept); }
    // At the end of an inner chain with no next, returns p as the end of that branch or
    // repetition. With a next, it continues the pattern from p.
    int Match(const String &s, Matcher *m, int p) const override
    {
        return this->next ? this->Next(s, m, p) : p;
    }
    bool FirstChar(CharT *c) const override { return this->next && this->next->FirstChar(c); }
};

// Repetitions of a single element. The inner node is followed by an accept
// node, so inner->Match returns where one repetition ends. The repetitions
// are taken in a loop rather than by recursion, so a long run of them costs
// no stack.
template <class CharT>
class BasicNFAQuantifierNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    using Pattern = BasicPattern<CharT>;
    // single is true only for a chain of exactly one character-test node followed by an accept
    // node with no next. Only then does test describe the whole body, so Scan can stand in for
    // calling inner.
    BasicNFAQuantifierNode(BasicNFANode<CharT> *in, int mn, int mx) : inner(in), min(mn), max(mx)
    {
        // The inline loop stands for a repetition only when the inner chain
        // is that one element alone; a longer body ("(?>ab)") starting with
        // a character must run whole.
        single = in->next && !in->next->next &&
                 dynamic_cast<const BasicNFAAcceptNode<CharT> *>(in->next) && in->GetCharTest(&test);
    }
    BasicNFANode<CharT> *inner;
    int min, max;

    // The inner chain is added besides this node and its next.
    void CollectNodes(Pattern *p) override
    {
        BasicNFANode<CharT>::CollectNodes(p);
        p->AddNode(inner);
    }
    void Dump(int indent) const override
    {
        std::printf("%*c%s(min=%d, max=%d)\n", indent * 2, ' ', this->Name(), min, max);
        std::printf("%*cinner\n", indent * 2, ' ');
        DumpChain<CharT>(inner, indent + 1, nullptr);
    }
    const BasicNFANode<CharT> *Inner() const override { return inner; }
    // With min 0 the element can be skipped, so a match from here need not start with the inner
    // element's character; no hint is given then.
    bool FirstChar(CharT *c) const override { return min > 0 && inner->FirstChar(c); }

protected:
    // test holds meaningful values only when single is true.
    bool single;
    CharTest<CharT> test;

    // Ends of successive repetitions from P: ends[k] is where k repetitions
    // end (ends[0] == P). Stops at UPTO, at the first failing repetition, or
    // after one that did not advance (which stands for all further ones).
    // Returns the smallest usable index into ENDS (MIN, or less after an
    // empty repetition), or -1 when fewer than MIN repetitions match.
    int Repeat(const String &s, Matcher *m, int p, int upto, std::vector<int> *ends) const
    {
        // ends[0] is p, so ends[k] lines up with k repetitions.
        ends->assign(1, p);
        int k = 0;
        while (k < upto) {
            // Each repetition starts where the previous one ended.
            int e = inner->Match(s, m, ends->back());
            if (e < 0 || m->Aborted())
                break;
            k++;
            ends->push_back(e);
            // Example: min 3 and a body that matches empty at p gives k = 1 and ends = [p, p]. The
            // result 1 makes index 1 the lowest usable one, as if the missing repetitions were
            // empty too. With min 0 the result is 0.
            if (e == (*ends)[ends->size() - 2])
                return k < min ? k : min; // an empty repetition repeats forever
        }
        // Reaching MIN without an abort always yields MIN itself, whatever the count actually
        // reached.
        return k >= min && !m->Aborted() ? min : -1;
    }

    // Number of single-character repetitions available from P, up to LIMIT
    // (-1 past the step budget).
    int Run(const String &s, Matcher *m, int p, int limit) const
    {
        // The scanned count is charged to the step budget; an exhausted budget turns the result
        // into -1.
        int k = Scan(s, p, limit);
        return m->Spend(k) ? k : -1;
    }

    int Scan(const String &s, int p, int limit) const
    {
        // Assumes p is at most the subject size. most = min(limit, avail).
        const int avail = static_cast<int>(s.size()) - p;
        const int most = limit < avail ? limit : avail;
        const CharT *b = s.data() + p;
        int k = 0;
        // One loop per kind keeps the test out of the switch.
        switch (test.kind) {
        case CharTest<CharT>::Any:
            return most;
        // Example: s = "aaab", p = 0, Char 'a', limit 10 gives most = 4 and returns 3.
        case CharTest<CharT>::Char:
            while (k < most && b[k] == test.c)
                k++;
            return k;
        case CharTest<CharT>::Class:
            while (k < most && test.set->Has(PatternChars<CharT>::Code(b[k])) != test.inv)
                k++;
            return k;
        // CIChar and CIClass fall back to the general test, which lowers each character.
        default:
            while (k < most && test(b[k]))
                k++;
            return k;
        }
    }
};

template <class CharT>
class BasicNFAGreedyQuantifierNode : public BasicNFAQuantifierNode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    using BasicNFAQuantifierNode<CharT>::BasicNFAQuantifierNode;
    const char *Name() const override { return TVA_NFA_NAME(GreedyQuantifier); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        // This node calls next->Match directly rather than through Next, so it checks the stack
        // limit itself.
        if (!m->StackOk())
            return -1;
        CharT first;
        bool hint = this->next->FirstChar(&first);
        const int n = static_cast<int>(s.size());
        std::vector<int> ends;
        int top, low;
        // In single mode, Run returns -1 when the budget runs out, and that also fails the top <
        // low check.
        if (this->single) {
            top = this->Run(s, m, p, this->max);
            low = this->min;
            if (top < low)
                return -1;
        } else {
            low = this->Repeat(s, m, p, this->max, &ends);
            if (low < 0)
                return -1;
            top = static_cast<int>(ends.size()) - 1;
        }
        // Charges one step for every candidate end before trying any.
        if (!m->Spend(top - low + 1))
            return -1;
        // Tries the most repetitions first and backs off one at a time. Example: "a*b" on "aaab"
        // gives top 3; e = 3 holds 'b' and the rest is tried there first.
        for (int k = top; k >= low; k--) {
            int e = this->single ? p + k : ends[k];
            // Ends where the continuation cannot start are skipped without calling it.
            if (hint && (e >= n || s[e] != first))
                continue;
            int r = this->next->Match(s, m, e);
            // An abort returns at once instead of trying fewer repetitions.
            if (r >= 0 || m->Aborted())
                return r;
        }
        return -1;
    }
};

template <class CharT>
class BasicNFALazyQuantifierNode : public BasicNFAQuantifierNode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    using BasicNFAQuantifierNode<CharT>::BasicNFAQuantifierNode;
    const char *Name() const override { return TVA_NFA_NAME(LazyQuantifier); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        if (!m->StackOk())
            return -1;
        CharT first;
        bool hint = this->next->FirstChar(&first);
        const int n = static_cast<int>(s.size());
        int e = p, k = 0;
        if (this->single) {
            // Only MIN repetitions are taken up front; Run with limit MIN cannot report more.
            if (this->Run(s, m, p, this->min) < this->min)
                return -1;
            e = p + this->min;
            k = this->min;
        } else {
            std::vector<int> ends;
            if (this->Repeat(s, m, p, this->min, &ends) < 0)
                return -1;
            // After an empty repetition, ends may be shorter than MIN, but k is still set to MIN,
            // since further empty repetitions change nothing.
            e = ends.back();
            k = this->min;
        }
        // Example: "a*?b" on "aab". At e = 0 and e = 1 the hint rejects 'a'; each time one more
        // 'a' is taken. At e = 2, s[2] is 'b' and the continuation succeeds.
        for (;;) {
            if (!hint || (e < n && s[e] == first)) {
                int r = this->next->Match(s, m, e);
                if (r >= 0)
                    return r;
                if (m->Aborted())
                    return -1;
            }
            // Every extra repetition costs one budget step.
            if (k >= this->max || !m->Spend(1))
                return -1;
            int f;
            // In single mode one repetition is one character passing the test, so no call into the
            // inner chain is needed.
            if (this->single)
                f = e < n && this->test(s[e]) ? e + 1 : -1;
            else
                f = this->inner->Match(s, m, e);
            // A further repetition must advance.
            if (f <= e)
                return -1;
            e = f;
            k++;
        }
    }
};

template <class CharT>
class BasicNFAPossessiveQuantifierNode : public BasicNFAQuantifierNode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    using BasicNFAQuantifierNode<CharT>::BasicNFAQuantifierNode;
    const char *Name() const override { return TVA_NFA_NAME(PossessiveQuantifier); }
    // Takes as many repetitions as possible and offers only that end to the continuation, never
    // backing off. Example: "a*+a" on "aa" reaches e = 2, and the final 'a' then fails the whole
    // node.
    int Match(const String &s, Matcher *m, int p) const override
    {
        if (!m->StackOk())
            return -1;
        int e;
        if (this->single) {
            int k = this->Run(s, m, p, this->max);
            if (k < this->min)
                return -1;
            e = p + k;
        } else {
            std::vector<int> ends;
            if (this->Repeat(s, m, p, this->max, &ends) < 0)
                return -1;
            e = ends.back();
        }
        // Called directly, not through Next; the stack check happened at entry.
        return this->next->Match(s, m, e);
    }
};

template <class CharT>
class BasicNFAOrNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    using Pattern = BasicPattern<CharT>;
    BasicNFAOrNode(BasicNFANode<CharT> *a, BasicNFANode<CharT> *b) : one(a), two(b) {}
    // Both branch chains run into this node's next, so whichever branch runs is tried together
    // with the rest of the pattern.
    BasicNFANode<CharT> *one, *two;
    const char *Name() const override { return TVA_NFA_NAME(Or); }
    void CollectNodes(Pattern *p) override
    {
        BasicNFANode<CharT>::CollectNodes(p);
        p->AddNode(one);
        p->AddNode(two);
    }
    int Match(const String &s, Matcher *m, int p) const override
    {
        if (!m->StackOk())
            return -1;
        // The second branch is tried only when the first fails in every way, and not at all after
        // an abort.
        int r = one->Match(s, m, p);
        if (r >= 0 || m->Aborted())
            return r;
        return two->Match(s, m, p);
    }
    void Dump(int indent) const override
    {
        // Both branches end at this node's next (their shared accept node).
        std::printf("%*c%s\n", indent * 2, ' ', Name());
        std::printf("%*cfirst\n", indent * 2, ' ');
        DumpChain<CharT>(one, indent + 1, this->next);
        std::printf("%*csecond\n", indent * 2, ' ');
        DumpChain<CharT>(two, indent + 1, this->next);
    }
    // Only the first branch is reported.
    const BasicNFANode<CharT> *Inner() const override { return one; }
};

template <class CharT>
class BasicNFASubStartNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    const char *Name() const override { return TVA_NFA_NAME(SubStart); }
    // Consumes nothing, so both Match and FirstChar pass straight through.
    int Match(const String &s, Matcher *m, int p) const override { return this->Next(s, m, p); }
    bool FirstChar(CharT *c) const override { return this->next->FirstChar(c); }
};

// Records the position in one of a group's slots (start or end), restoring
// the old value when the rest fails.
template <class CharT>
class BasicNFAGroupMarkNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    using Slot = int &(Matcher::*)(int);
    BasicNFAGroupMarkNode(int g, Slot sl) : gi(g), slot(sl) {}
    int gi;
    Slot slot;
    int Match(const String &s, Matcher *m, int p) const override
    {
        // The slot is set before the continuation runs, so later nodes such as back-references see
        // the new position.
        int &at = (m->*slot)(gi);
        int old = at;
        at = p;
        int r = this->Next(s, m, p);
        // On failure the previous value is restored. A group re-entered by a loop then keeps its
        // last successful capture, and an abandoned path leaves no trace.
        if (r < 0)
            (m->*slot)(gi) = old;
        return r;
    }
    void Dump(int indent) const override { std::printf("%*c%s(gi=%d)\n", indent * 2, ' ', this->Name(), gi); }
    // A mark consumes nothing, so the hint comes from what follows.
    bool FirstChar(CharT *c) const override { return this->next->FirstChar(c); }
};

template <class CharT>
class BasicNFAGroupHeadNode : public BasicNFAGroupMarkNode<CharT> {
public:
    explicit BasicNFAGroupHeadNode(int g) : BasicNFAGroupMarkNode<CharT>(g, &BasicMatcher<CharT>::Start) {}
    const char *Name() const override { return TVA_NFA_NAME(GroupHead); }
    bool IsGroupHead() const override { return true; }
};

template <class CharT>
class BasicNFAGroupTailNode : public BasicNFAGroupMarkNode<CharT> {
public:
    explicit BasicNFAGroupTailNode(int g) : BasicNFAGroupMarkNode<CharT>(g, &BasicMatcher<CharT>::End) {}
    const char *Name() const override { return TVA_NFA_NAME(GroupTail); }
};

// Repetitions of a group: the prologue resets the loop state, then the loop
// node decides at the start of every iteration whether to run the inner
// chain (which ends back at the loop node) or continue after the loop.
template <class CharT>
class BasicNFAGroupLoopNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    using Pattern = BasicPattern<CharT>;
    // Dump prints Lazy as "reluctant".
    enum { Greedy = 0, Lazy = 1, Possessive = 2 };
    BasicNFAGroupLoopNode(int g, int mn, int mx, int k) : gi(g), min(mn), max(mx), kind(k) {}
    // Assigned after construction. The inner chain ends back at this node, which is why DumpChain
    // stops here.
    BasicNFANode<CharT> *inner = nullptr;
    // gi selects this loop's count and start in the matcher's loop state.
    int gi, min, max, kind;

    const char *Name() const override { return TVA_NFA_NAME(GroupLoop); }
    void CollectNodes(Pattern *p) override
    {
        BasicNFANode<CharT>::CollectNodes(p);
        p->AddNode(inner);
    }
    int Match(const String &s, Matcher *m, int p) const override
    {
        if (!m->StackOk())
            return -1;
        // cnt counts iterations begun so far; start is where the latest one began.
        const int cnt = m->LoopCount(gi);
        const int start = m->LoopStart(gi);
        // An iteration that began at or after p consumed nothing. Example: cnt 1, start 5, p 5
        // leaves the loop rather than repeating an empty body forever.
        if (cnt > 0 && start >= p)
            return After(s, m, p); // the last iteration did not advance
        // Below MIN, another iteration is required, whatever the kind.
        if (cnt < min)
            return Iterate(s, m, p, cnt, start);
        if (cnt >= max)
            return After(s, m, p);
        int r;
        // The lazy kind tries leaving first and iterates only if the rest fails. Greedy and
        // possessive iterate first.
        if (kind == Lazy) {
            r = After(s, m, p);
            if (r >= 0 || m->Aborted())
                return r;
            return Iterate(s, m, p, cnt, start);
        }
        r = Iterate(s, m, p, cnt, start);
        if (r >= 0 || m->Aborted())
            return r;
        return After(s, m, p);
    }
    void Dump(int indent) const override
    {
        static const char *const kinds[] = {"greedy", "reluctant", "possessive"};
        std::printf("%*c%s(gi=%d, min=%d, max=%d, type=%s)\n", indent * 2, ' ', Name(), gi, min, max,
                    kinds[kind]);
        std::printf("%*cinner\n", indent * 2, ' ');
        DumpChain<CharT>(inner, indent + 1, this);
    }
    const BasicNFANode<CharT> *Inner() const override { return inner; }

private:
    // Continues after the loop. A possessive loop runs as one independent
    // step: its prologue takes the first way the iterations end and goes on
    // from there alone, so no iteration is ever given back.
    int After(const String &s, Matcher *m, int p) const
    {
        // A possessive loop does not continue the pattern itself. It returns p to the prologue,
        // which continues once from there.
        return kind == Possessive ? p : this->next->Match(s, m, p);
    }

    int Iterate(const String &s, Matcher *m, int p, int cnt, int start) const
    {
        // The count and start are set before the body runs, because the body ends back at this
        // node, which reads them.
        m->LoopCount(gi) = cnt + 1;
        m->LoopStart(gi) = p;
        int r = inner->Match(s, m, p);
        // Both values are restored on failure, so the alternatives tried next see the state from
        // before this iteration.
        if (r < 0) {
            m->LoopCount(gi) = cnt;
            m->LoopStart(gi) = start;
        }
        return r;
    }
};

template <class CharT>
class BasicNFAGroupLoopPrologueNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    explicit BasicNFAGroupLoopPrologueNode(int g) : gi(g) {}
    int gi;
    const char *Name() const override { return TVA_NFA_NAME(GroupLoopPrologue); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        if (!m->StackOk())
            return -1;
        // The entry state is saved so that a failure here leaves the loop state as it was. This
        // matters when the loop is re-entered, for example inside an enclosing repetition.
        int cnt = m->LoopCount(gi), start = m->LoopStart(gi), saved = m->LoopSaved(gi);
        m->LoopCount(gi) = 0;
        m->LoopStart(gi) = -1;
        m->LoopSaved(gi) = saved;
        // Assumes the next node is always the matching loop node.
        auto *loop = static_cast<const BasicNFAGroupLoopNode<CharT> *>(this->next);
        int r;
        // In the possessive case, only the first end position the loop produces is used. If the
        // rest fails from there, the whole loop fails without retrying fewer iterations.
        if (loop->kind == BasicNFAGroupLoopNode<CharT>::Possessive) {
            // The loop node returns where the iterations end; the rest of
            // the pattern gets that one position only. The count stays saved
            // for the rest, which may re-enter this loop.
            r = loop->Match(s, m, p);
            if (r >= 0) {
                m->LoopSaved(gi) = m->LoopCount(gi);
                r = loop->next->Match(s, m, r);
            }
        } else {
            r = loop->Match(s, m, p);
        }
        // All three values are restored on failure.
        if (r < 0) {
            m->LoopCount(gi) = cnt;
            m->LoopStart(gi) = start;
            m->LoopSaved(gi) = saved;
        }
        return r;
    }
    void Dump(int indent) const override { std::printf("%*c%s(gi=%d)\n", indent * 2, ' ', Name(), gi); }
};

template <class CharT>
class BasicNFALookAheadNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    using Pattern = BasicPattern<CharT>;
    BasicNFALookAheadNode(BasicNFANode<CharT> *in, bool positive) : inner(in), pos(positive) {}
    BasicNFANode<CharT> *inner;
    bool pos;
    const char *Name() const override { return TVA_NFA_NAME(LookAhead); }
    void CollectNodes(Pattern *p) override
    {
        BasicNFANode<CharT>::CollectNodes(p);
        p->AddNode(inner);
    }
    // Zero-width: the inner chain's end position is discarded, and the continuation runs from p.
    int Match(const String &s, Matcher *m, int p) const override
    {
        if (!m->StackOk())
            return -1;
        // Group marks inside a successful inner chain are not undone, so captures made in a
        // positive lookahead stay visible afterwards.
        bool found = inner->Match(s, m, p) >= 0;
        // A negative lookahead passes only when the inner chain fails. An abort fails the node
        // either way.
        if (m->Aborted() || found != pos)
            return -1;
        return this->next->Match(s, m, p);
    }
    void Dump(int indent) const override
    {
        std::printf("%*c%s(pos=%s)\n", indent * 2, ' ', Name(), pos ? "true" : "false");
        std::printf("%*cinner\n", indent * 2, ' ');
        DumpChain<CharT>(inner, indent + 1, nullptr);
    }
    const BasicNFANode<CharT> *Inner() const override { return inner; }
};

template <class CharT>
class BasicNFALookBehindNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    // Only a fixed literal text is tested behind p. With icase, the text is lowered once here.
    BasicNFALookBehindNode(const String &t, bool positive, bool ci) : text(t), pos(positive), icase(ci)
    {
        if (icase)
            for (auto &c : text)
                c = PatternChars<CharT>::Lower(c);
    }
    String text;
    bool pos, icase;
    const char *Name() const override { return TVA_NFA_NAME(LookBehind); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        // Example: text "ab", s = "xab", p = 3 compares s[1] and s[2]. When p is smaller than the
        // text length, found is false, so a negative lookbehind passes there.
        bool found = static_cast<size_t>(p) >= text.size();
        for (size_t i = 0; found && i < text.size(); i++) {
            CharT c = s[p - text.size() + i];
            found = (icase ? PatternChars<CharT>::Lower(c) : c) == text[i];
        }
        if (found != pos)
            return -1;
        return this->Next(s, m, p);
    }
    void Dump(int indent) const override
    {
        std::printf("%*c%s(\"%s\", pos=%s)\n", indent * 2, ' ', Name(), PatternNarrow(text).c_str(),
                    pos ? "true" : "false");
    }
};

// Only '\n' and '\r' count as line breaks.
template <class CharT> inline bool PatternLineBreak(CharT c) { return c == CharT('\n') || c == CharT('\r'); }

template <class CharT>
class BasicNFAStartOfLineNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    const char *Name() const override { return TVA_NFA_NAME(StartOfLine); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        // p == 0 is tested first, so s[p - 1] is never read at the start. The position between
        // '\r' and '\n' also counts as a line start.
        if (p == 0 || PatternLineBreak(s[p - 1]))
            return this->Next(s, m, p);
        return -1;
    }
};

template <class CharT>
class BasicNFAEndOfLineNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    const char *Name() const override { return TVA_NFA_NAME(EndOfLine); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        // p equal to the size is tested first, so s[p] is never read past the end. The position
        // before the '\n' of "\r\n" also counts.
        if (p == static_cast<int>(s.size()) || PatternLineBreak(s[p]))
            return this->Next(s, m, p);
        return -1;
    }
};

template <class CharT>
class BasicNFAStartOfInputNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    const char *Name() const override { return TVA_NFA_NAME(StartOfInput); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        // Passes only at position 0 of the subject, regardless of where the search began.
        return p == 0 ? this->Next(s, m, p) : -1;
    }
    bool IsStartOfInput() const override { return true; }
};

template <class CharT>
class BasicNFAEndOfInputNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    explicit BasicNFAEndOfInputNode(bool terminator) : term(terminator) {}
    bool term;
    const char *Name() const override { return TVA_NFA_NAME(EndOfInput); }
    // With term, a single trailing line terminator may follow. Example: s = "ab\r\n" (n = 4)
    // passes at p = 2 (the "\r\n" pair), p = 3 (the '\n') and p = 4.
    int Match(const String &s, Matcher *m, int p) const override
    {
        const int n = static_cast<int>(s.size());
        bool ok = p == n;
        if (!ok && term) {
            if (p == n - 1)
                ok = PatternLineBreak(s[p]);
            else if (p == n - 2)
                ok = s[p] == CharT('\r') && s[p + 1] == CharT('\n');
        }
        return ok ? this->Next(s, m, p) : -1;
    }
    void Dump(int indent) const override
    {
        std::printf("%*c%s(term=%s)\n", indent * 2, ' ', Name(), term ? "true" : "false");
    }
};

template <class CharT>
class BasicNFAWordBoundaryNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    explicit BasicNFAWordBoundaryNode(bool boundary) : pos(boundary) {}
    bool pos;
    const char *Name() const override { return TVA_NFA_NAME(WordBoundary); }
    // Only ASCII letters count as word characters here; digits, '_' and non-ASCII characters do
    // not.
    static bool Letter(CharT c) { return (c >= CharT('a') && c <= CharT('z')) || (c >= CharT('A') && c <= CharT('Z')); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        // At the end of the subject the check is skipped, so both the boundary and the
        // non-boundary forms always pass there.
        if (p < static_cast<int>(s.size())) {
            bool before = p > 0 && Letter(s[p - 1]);
            // A boundary means exactly one side is a letter. Example: "ab cd" at p = 2 has 'b'
            // before and ' ' after, so a boundary passes.
            if ((before != Letter(s[p])) != pos)
                return -1;
        }
        return this->Next(s, m, p);
    }
    void Dump(int indent) const override
    {
        std::printf("%*c%s(pos=%s)\n", indent * 2, ' ', Name(), pos ? "true" : "false");
    }
};

template <class CharT>
class BasicNFAEndOfMatchNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    const char *Name() const override { return TVA_NFA_NAME(EndOfMatch); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        // Passes only at the position the matcher reports as the search start.
        return p == m->SearchStart() ? this->Next(s, m, p) : -1;
    }
};

template <class CharT>
class BasicNFAReferenceNode : public BasicNFANode<CharT> {
public:
    using typename BasicNFANode<CharT>::String;
    using typename BasicNFANode<CharT>::Matcher;
    explicit BasicNFAReferenceNode(int g) : gi(g) {}
    int gi;
    const char *Name() const override { return TVA_NFA_NAME(Reference); }
    int Match(const String &s, Matcher *m, int p) const override
    {
        int a = m->Start(gi), b = m->End(gi);
        // An unset group (negative start) or an empty capture matches the empty string and
        // continues.
        if (a < 0 || b <= a)
            return this->Next(s, m, p);
        size_t len = static_cast<size_t>(b - a);
        // Compares the subject with its own captured span, exactly and case-sensitively, after
        // checking that enough text remains.
        if (s.size() - static_cast<size_t>(p) < len || s.compare(p, len, s, a, len) != 0)
            return -1;
        return this->Next(s, m, p + static_cast<int>(len));
    }
    void Dump(int indent) const override { std::printf("%*c%s(gi=%d)\n", indent * 2, ' ', Name(), gi); }
};

// Defines the two width aliases for node family X, for example NFACharNode and NFACharUNode.
#define TVA_NFA_ALIASES(X)                                                                                   \
    using NFA##X##Node = BasicNFA##X##Node<char>;                                                            \
    using NFA##X##UNode = BasicNFA##X##Node<wchar_t>;

using NFANode = BasicNFANode<char>;
using NFAUNode = BasicNFANode<wchar_t>;
TVA_NFA_ALIASES(Start)
TVA_NFA_ALIASES(End)
TVA_NFA_ALIASES(Char)
TVA_NFA_ALIASES(CIChar)
TVA_NFA_ALIASES(Quote)
TVA_NFA_ALIASES(CIQuote)
TVA_NFA_ALIASES(Class)
TVA_NFA_ALIASES(CIClass)
TVA_NFA_ALIASES(Quantifier)
TVA_NFA_ALIASES(GreedyQuantifier)
TVA_NFA_ALIASES(LazyQuantifier)
TVA_NFA_ALIASES(PossessiveQuantifier)
TVA_NFA_ALIASES(Accept)
TVA_NFA_ALIASES(Or)
TVA_NFA_ALIASES(SubStart)
TVA_NFA_ALIASES(GroupHead)
TVA_NFA_ALIASES(GroupTail)
TVA_NFA_ALIASES(GroupLoopPrologue)
TVA_NFA_ALIASES(GroupLoop)
TVA_NFA_ALIASES(LookAhead)
TVA_NFA_ALIASES(LookBehind)
TVA_NFA_ALIASES(StartOfLine)
TVA_NFA_ALIASES(EndOfLine)
TVA_NFA_ALIASES(StartOfInput)
TVA_NFA_ALIASES(EndOfInput)
TVA_NFA_ALIASES(WordBoundary)
TVA_NFA_ALIASES(EndOfMatch)
TVA_NFA_ALIASES(Reference)
#undef TVA_NFA_ALIASES
