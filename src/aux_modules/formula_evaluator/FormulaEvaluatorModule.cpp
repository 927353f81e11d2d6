/*
 * Turns a formula text into a number by parsing it into a tree of nodes and asking the root for
 * its value. Evaluate looks in the remembered results first, then parses against the containers of
 * constants, compiled functions and parsed functions, and stores the value only once it has been
 * computed. A function body is parsed as soon as it is added, so the names it uses have to be in
 * the containers by then. The parser is made on first use and shared by the parses that follow.
 */
#include "aux_modules/formula_evaluator/FormulaEvaluatorModule.h"

#include "aux_modules/formula_evaluator/FormulaExceptions.h"
#include "aux_modules/formula_evaluator/Functions.h"
#include "aux_modules/formula_evaluator/Nodes.h"

#include <stdexcept>

namespace Orvane::Modules::FormulaEvaluator {

namespace {

// Keeps empty parts: "a;;b" split at ';' gives "a", "" and "b", a separator at the end adds an
// empty last part, and an empty text gives one empty part. The file readers below count on this:
// "PI;" has two cells and is skipped because the second is empty.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Drops only the space character; tabs and other white space stay in the text.
std::string WithoutSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != ' ') {
            out.push_back(c);
        }
    }
    return out;
}

// A constants file's number: like a formula's, with ',' between groups of the whole part.
double ReadConstant(const std::string& text) {
    // For "1,234.5" the comma is dropped and "1234.5" is parsed. After the first '.', 'e' or 'E'
    // commas are kept, so "1.2,3" reaches ParseDouble unchanged.
    std::string plain;
    plain.reserve(text.size());
    bool inFraction = false;
    for (const char c : text) {
        if (c == '.' || c == 'e' || c == 'E') {
            inFraction = true;
        }
        if (c == ',' && !inFraction) {
            continue;
        }
        plain.push_back(c);
    }
    double value = 0.0;
    // A text of nothing but commas, spaces and tabs is refused before ParseDouble is asked. The
    // message quotes the original text, not the one without commas.
    if (text.find_first_not_of(", \t") == std::string::npos ||
        !TreeParser::ParseDouble(plain, value)) {
        throw std::invalid_argument("Not a number: '" + text + "'");
    }
    return value;
}

// The bracket heap lives for one parse: emptied however the parse ends, so failed formulas do
// not pile up entries.
class HeapScope {
public:
    // Holds only a reference, so the parser has to outlive the scope.
    explicit HeapScope(TreeParser& parser) : parser(parser) {}
    ~HeapScope() { parser.ClearBracketHeap(); }
    HeapScope(const HeapScope&) = delete;
    HeapScope& operator=(const HeapScope&) = delete;

private:
    TreeParser& parser;
};

}  // namespace

FormulaEvaluatorModule::~FormulaEvaluatorModule() = default;

void FormulaEvaluatorModule::Dispose() {
    // The function bodies go with the functions they call: nothing is unbound on the way.
    compiled.RemoveAll();
    parsed.RemoveAll();
    constants.RemoveAll();
    parser.reset();
}

// Creates the parser on demand, which also covers a call made after Dispose has dropped it.
TreeParser& FormulaEvaluatorModule::Parser() {
    if (!parser) {
        parser = std::make_unique<TreeParser>();
    }
    return *parser;
}

double FormulaEvaluatorModule::Evaluate(const std::string& formula) {
    double value = 0.0;
    // Once "1 + 2" has been computed, "1+2" is answered here without a parse, because both have
    // the same key.
    if (results.TryGet(formula, value)) {
        return value;
    }
    TreeParser& treeParser = Parser();
    {
        // Declared before the arena, so on leaving the block, normally or by an exception, the
        // nodes are destroyed first and the bracket heap is cleared after them.
        const HeapScope heap(treeParser);
        Nodes::NodeArena nodes;
        Nodes::Node* root =
            treeParser.Parse(nullptr, formula, parsed, compiled, constants, {}, nodes);
        if (root == nullptr) {
            throw TreeParseException("Formula is empty!");
        }
        // The tree has to be computed while the arena is alive; only the number leaves the block.
        value = root->Value();
    }
    // Reached only when neither the parse nor the computation threw, which keeps failed formulas
    // out of the results.
    results.Add(formula, value);
    return value;
}

std::string FormulaEvaluatorModule::GetParsedExpression(const std::string& formula) {
    TreeParser& treeParser = Parser();
    const HeapScope heap(treeParser);
    Nodes::NodeArena nodes;
    Nodes::Node* root = treeParser.Parse(nullptr, formula, parsed, compiled, constants, {}, nodes);
    // A null root gives an empty text here, whereas Evaluate throws for it.
    return root != nullptr ? root->ToString() : std::string();
}

void FormulaEvaluatorModule::InitializeDefaultFunctionsAndConstants() {
    if (initializedDefault) {
        return;
    }
    InitializeConstants();
    InitializeCompiledFunctions();
    // Set last, so InitializedDefault does not report true until both steps have finished.
    initializedDefault = true;
}

void FormulaEvaluatorModule::InitializeConstants() {
    AddConstant("E", 2.718281828459045);
    AddConstant("PI", 3.141592653589793);
}

void FormulaEvaluatorModule::InitializeCompiledFunctions() {
    // The parameter names fix both the number of arguments and their order in the span the routine
    // receives: for "log", element 0 is the value and element 1 the base, so the order here must
    // match the indexes read in Functions.
    struct Entry {
        const char* name;
        std::vector<std::string> parameters;
        double (*routine)(std::span<const double>);
    };
    const Entry entries[] = {
        {"abs", {"x"}, &Functions::Abs},
        {"min", {"x", "y"}, &Functions::Min},
        {"max", {"x", "y"}, &Functions::Max},
        {"log", {"a", "base"}, &Functions::Log},
        {"ln", {"x"}, &Functions::Ln},
        {"pow", {"base", "exponent"}, &Functions::Pow},
        {"exp", {"x"}, &Functions::Exp},
        {"sqrt", {"x"}, &Functions::Sqrt},
        {"ceil", {"x"}, &Functions::Ceil},
        {"floor", {"x"}, &Functions::Floor},
        {"round", {"x"}, &Functions::Round},
        {"roundDecimal", {"x", "digits"}, &Functions::RoundDecimal},
        {"sin", {"x"}, &Functions::Sin},
        {"cos", {"x"}, &Functions::Cos},
        {"tan", {"x"}, &Functions::Tan},
        {"asin", {"x"}, &Functions::ArcSin},
        {"acos", {"x"}, &Functions::ArcCos},
        {"atan", {"x"}, &Functions::ArcTan},
    };
    for (const Entry& entry : entries) {
        compiled.Add(entry.name, std::make_unique<Items::CompiledFunction>(
                                     entry.name, entry.parameters, entry.routine));
    }
}

void FormulaEvaluatorModule::AddFunction(const std::string& name, const std::string& functionBody,
                                         const std::vector<std::string>& parameterNames) {
    TreeParser& treeParser = Parser();
    // Registered before its body is parsed, so that the nodes can refer to the function's own
    // Parameter objects, which live as long as it does. If the parse throws, this registration
    // stays.
    Items::ParsedFunction& function = parsed.Add(
        name, std::make_unique<Items::ParsedFunction>(name, parameterNames, functionBody));
    const HeapScope heap(treeParser);
    // Allocated on the heap because the tree must outlast this call: the function takes the arena
    // over below.
    auto nodes = std::make_unique<Nodes::NodeArena>();
    Nodes::Node* root = treeParser.Parse(nullptr, function.RawBody(), parsed, compiled, constants,
                                         function.Parameters(), *nodes, &function);
    // The body's calls stay bound to its nodes for as long as the functions live together.
    nodes->KeepBindings();
    function.SetParsedBody(std::move(nodes), root);
}

void FormulaEvaluatorModule::AddFunctionsFromFile(const std::vector<std::string>& lines,
                                                  char cellSeparator, char parameterSeparator) {
    for (const std::string& line : lines) {
        const std::vector<std::string> cells = Split(line, cellSeparator);
        if (cells.size() != 3 || cells[0].empty() || cells[1].empty()) {
            continue;
        }
        // With ';' and ',' as separators, the line "avg;(a + b) / 2;a, b" registers avg with the
        // body "(a+b)/2" and the parameters "a" and "b". The name cell is used exactly as written.
        AddFunction(cells[0], WithoutSpaces(cells[1]),
                    Split(WithoutSpaces(cells[2]), parameterSeparator));
    }
}

void FormulaEvaluatorModule::AddConstant(const std::string& name, double value) {
    constants.Add(name, std::make_unique<Items::Constant>(name, value));
}

void FormulaEvaluatorModule::AddConstantsFromFile(const std::vector<std::string>& lines,
                                                  char cellSeperator) {
    for (const std::string& line : lines) {
        const std::vector<std::string> cells = Split(line, cellSeperator);
        if (cells.size() != 2 || cells[0].empty() || cells[1].empty()) {
            continue;
        }
        // A value that is no number throws out of the loop: constants from earlier lines stay
        // registered and later lines are not read.
        AddConstant(cells[0], ReadConstant(cells[1]));
    }
}

bool FormulaEvaluatorModule::ContainsFunction(const std::string& name) const {
    return compiled.Contains(name) || parsed.Contains(name);
}

bool FormulaEvaluatorModule::ContainsConstant(const std::string& name) const {
    return constants.Contains(name);
}

}  // namespace Orvane::Modules::FormulaEvaluator
