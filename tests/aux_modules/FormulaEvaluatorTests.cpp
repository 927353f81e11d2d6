/*
 * Checks a formula evaluator from text to number: parsing into a tree, computing it, printing it,
 * and the messages of its failures. Evaluate can answer from remembered results, looked up without
 * spaces, and otherwise parses, computes and remembers the formula, while GetParsedExpression
 * parses it anew and remembers nothing. Names have to be registered before a formula uses them, so
 * many tests start from a fresh module with the default functions and constants. Further tests
 * cover functions defined by text, lines from files, the tree nodes themselves and the module
 * registry.
 */
#include "aux_modules/formula_evaluator/CalculationResults.h"
#include "aux_modules/formula_evaluator/FormulaEvaluatorModule.h"
#include "aux_modules/formula_evaluator/FormulaExceptions.h"
#include "aux_modules/formula_evaluator/Nodes.h"
#include "aux_modules/formula_evaluator/ValueContainer.h"
#include "foundation/modules/Core/ModuleManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Orvane::Modules::FormulaEvaluator;
using Orvane::Modules::Core::ModuleManager;

// A new module for each caller, so names and remembered results do not carry over between tests.
std::unique_ptr<FormulaEvaluatorModule> DefaultModule() {
    auto module = std::make_unique<FormulaEvaluatorModule>();
    module->InitializeDefaultFunctionsAndConstants();
    return module;
}

// The message of the formula failure `formula` raises; empty when it computes.
template <class E>
std::string FailureOf(FormulaEvaluatorModule& module, const std::string& formula) {
    // Only failures of type E are caught. Another exception type passes through and fails the
    // test, so the chosen type is checked along with the message.
    try {
        static_cast<void>(module.Evaluate(formula));
    } catch (const E& e) {
        return e.what();
    }
    return {};
}

TEST(FormulaEvaluator, ComputesFormulasWithTheDefaults) {
    struct Case {
        const char* formula;
        double value;
    };
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 1.25 to one digit gives
    // 1.2. Equal operators work from left to right, so 10-2-3 is 5 and 8/2/2 is 2. A lone minus
    // counts as 0, and "/4" as one quarter.
    const Case cases[] = {
        {"max(2,PI)*3-1", 3 * std::numbers::pi - 1},
        {"2*(3+4)", 14},
        {"-(3)", -3},
        {"abs(-2)", 2},
        {"pow(2,10)", 1024},
        {"5--3", 2},
        {"2*-3", -1},
        {"2/-4", -2},
        {"1e5", 100000},
        {"+5", 5},
        {"-", 0},
        {"a-b+c", 0},  // replaced below: constants a, b, c
        {"8/2/2", 2},
        {"/4", 0.25},
        {"10-2-3", 5},
        {"2*3+4*5", 26},
        {" 7 ", 7},
        {"1.5*.5", 0.75},
        {"E", std::numbers::e},
        {"max(max(1,2),3)", 3},
        {"abs(abs(-1))", 1},
        {"pow(pow(2,3),2)", 64},
        {"min(4,max(1,2))", 2},
        {"round(2.5)", 2},
        {"round(-2.5)", -2},
        {"round(3.5)", 4},
        {"roundDecimal(1.25,1)", 1.2},
        {"roundDecimal(0.125,2)", 0.12},
        {"roundDecimal(0.135,2)", 0.14},
        {"roundDecimal(7,0)", 7},
        {"log(8,2)", 3},
        {"ln(E)", 1},
        {"exp(0)", 1},
        {"sqrt(16)", 4},
        {"ceil(1.2)+floor(1.8)", 3},
        {"sin(0)+cos(0)+tan(0)", 1},
        {"asin(1)*2", std::numbers::pi},
        {"acos(1)+atan(0)", 0},
        {"(1)(2)", 1},  // what follows a placeholder is not looked at
    };
    auto module = DefaultModule();
    // With these values a-b+c is 5 - 3 + 1 = 3; grouping it as a-(b+c) would give 1.
    module->AddConstant("a", 5);
    module->AddConstant("b", 3);
    module->AddConstant("c", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        // The table's 0 for this row is only a filler, replaced here by the value for the
        // constants above.
        const double expected = std::string(c.formula) == "a-b+c" ? 3.0 : c.value;
        EXPECT_NEAR(module->Evaluate(c.formula), expected, 1e-12);
    }
}

TEST(FormulaEvaluator, NotANumberAndInfinities) {
    auto module = DefaultModule();
    // Bases 1 and 0 have no logarithm for 5, and min and max pass on a missing number from either
    // side instead of choosing the other value.
    for (const char* formula : {"log(5,1)", "log(5,0)", "sqrt(-1)", "min(1,sqrt(-1))",
                                "max(sqrt(-1),1)", "log(sqrt(-1),2)"}) {
        SCOPED_TRACE(formula);
        // A NaN is unequal even to itself, so it has to be tested with isnan.
        EXPECT_TRUE(std::isnan(module->Evaluate(formula)));
    }
    // The exception to base 0 above: the logarithm of 1 is 0 there too.
    EXPECT_EQ(module->Evaluate("log(1,0)"), 0.0);
    EXPECT_EQ(module->Evaluate("1/0"), INFINITY);
    // A number too large for a double becomes infinity rather than a parse failure.
    EXPECT_EQ(module->Evaluate("1e999"), INFINITY);
}

TEST(FormulaEvaluator, FailuresNameTheirCause) {
    auto module = DefaultModule();
    struct Case {
        const char* formula;
        std::string message;
    };
    // Brackets are cut out from the left and replaced by placeholders, so the text quoted in a
    // message may be partly rewritten: in "(1)+(2" the first pair is already "&0;". The minus in
    // "1e-5" splits it and leaves "1e", which is no number. Names are case-sensitive, and a space
    // before the bracket belongs to the name.
    const Case parseCases[] = {
        {"()", "Unclosed bracket! ()"},
        {"(1", "Unclosed bracket! (1"},
        {"(1)+(2", "Unclosed bracket! &0;+(2"},
        {"foo", "Reached unexpected end within the parsing tree! foo"},
        {"1e-5", "Reached unexpected end within the parsing tree! 1e"},
        {"pi", "Reached unexpected end within the parsing tree! pi"},
        {"1)", "Reached unexpected end within the parsing tree! 1)"},
        {"NaN", "Reached unexpected end within the parsing tree! NaN"},
        {"foo(1)", "Unknown function identifier! foo"},
        {"Sin(0)", "Unknown function identifier! Sin"},
        {"sin (0)", "Unknown function identifier! sin "},
        {"2(3)", "Unknown function identifier! 2"},
    };
    for (const Case& c : parseCases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(FailureOf<TreeParseException>(*module, c.formula), c.message);
    }
    // The message gives the count received first and the count expected second.
    EXPECT_EQ(FailureOf<FunctionNodeException>(*module, "max(1)"),
              "Parameter count for max is not correct! 1 / 2");
    EXPECT_EQ(FailureOf<FunctionNodeException>(*module, "abs(1,2,3)"),
              "Parameter count for abs is not correct! 3 / 1");
    EXPECT_EQ(FailureOf<ParameterListNodeException>(*module, "1,2"),
              "Parameter nodes can't be evaluated!");
    // A comma separates parameters even between digits, so formulas have no thousands separator.
    EXPECT_EQ(FailureOf<ParameterListNodeException>(*module, "1,000"),
              "Parameter nodes can't be evaluated!");
    // A pair with a space inside does parse, unlike "()", but it has no value for the operator to
    // use.
    EXPECT_EQ(FailureOf<OperatorNodeException>(*module, "1-( )"),
              "Operator requires a IValue! Subtract");
    // Multiplying needs an operand, whereas a lone minus computes to 0.
    EXPECT_EQ(FailureOf<OperatorNodeException>(*module, "*"),
              "Operator has nothing to multiply! Multiply");
    EXPECT_EQ(FailureOf<TreeParseException>(*module, "  "), "Formula is empty!");
    // A digit count of 16 or -1 is refused with a standard exception rather than one of the
    // evaluator's own.
    for (const char* formula : {"roundDecimal(1,16)", "roundDecimal(1,-1)"}) {
        SCOPED_TRACE(formula);
        EXPECT_THROW(static_cast<void>(module->Evaluate(formula)), std::out_of_range);
    }
    // Nothing failed is remembered.
    EXPECT_EQ(module->Results().CalculateSize(), 0u);
}

TEST(FormulaEvaluator, DeepBracketsAreRefusedNotOverflowed) {
    auto module = DefaultModule();
    // Repeats the opening and closing texts around a single 1, so depth 2 with "abs(" gives
    // abs(abs(1)).
    const auto nested = [](int depth, const std::string& open, const std::string& close) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += open;
        }
        text += "1";
        for (int i = 0; i < depth; ++i) {
            text += close;
        }
        return text;
    };
    EXPECT_EQ(module->Evaluate(nested(30, "abs(", ")")), 1.0);
    // Each of the 60 levels adds 1 to the innermost 1, which makes 61.
    EXPECT_EQ(module->Evaluate(nested(60, "1+(", ")")), 61.0);
    // These depths would exhaust the call stack if the parser simply followed them, so it has to
    // give up earlier. Plain brackets, function calls and operators are each tried.
    for (const std::string& formula :
         {nested(100000, "(", ")"), nested(5000, "abs(", ")"), nested(5000, "-(2*", ")")}) {
        const std::string message = FailureOf<TreeParseException>(*module, formula);
        // Only the start of the message is compared, and at most 80 characters are printed, as the
        // longest formula here has 200,001.
        EXPECT_EQ(message.rfind("Formula is nested too deeply! ", 0), 0u) << message.substr(0, 80);
    }
    // A bracket that holds its own placeholder would parse itself for ever.
    EXPECT_EQ(FailureOf<TreeParseException>(*module, "(&0;)").rfind("Formula is nested", 0), 0u);
}

TEST(FormulaEvaluator, ResultCacheAnswersSpacedFormsWithoutParsing) {
    auto module = DefaultModule();
    EXPECT_EQ(module->Evaluate("1 + 2"), 3.0);
    EXPECT_TRUE(module->Results().Contains("1+2"));
    // An entry counts two for each character of its key without spaces, plus 10: "1+2" gives 16.
    EXPECT_EQ(module->Results().CalculateSize(), 2 * 3 + 10u);
    EXPECT_EQ(module->Evaluate("1+2"), 3.0);
    EXPECT_EQ(module->Evaluate(" 1 +2 "), 3.0);
    // Still 16, so the spaced forms found the existing entry and added none.
    EXPECT_EQ(module->Results().CalculateSize(), 2 * 3 + 10u);
    // Would not parse as written ("ma x" names no function), but without spaces it is known.
    EXPECT_EQ(module->Evaluate("max(1,2)"), 2.0);
    // Depends on the line before, which stored the result under "max(1,2)".
    EXPECT_EQ(module->Evaluate("ma x(1,2)"), 2.0);
    EXPECT_THROW(static_cast<void>(module->GetParsedExpression("ma x(1,2)")), TreeParseException);
}

TEST(FormulaEvaluator, CalculationResultsKeepTheFirstValue) {
    CalculationResults results;
    results.Add("a b", 1.0);
    // The first entry already has the key "ab", so this value is dropped without an error.
    results.Add("ab", 2.0);
    results.Add("\t a\tb ", 3.0);  // tabs inside stay, so this is another key
    EXPECT_EQ(results.Get("ab"), 1.0);
    EXPECT_EQ(results.Get(" a b "), 1.0);
    EXPECT_EQ(results.Get("a\tb"), 3.0);
    // Two keys remain: "ab" with two characters counts 14, and "a\tb" with three counts 16.
    EXPECT_EQ(results.CalculateSize(), (2 * 2 + 10u) + (2 * 3 + 10u));
    try {
        static_cast<void>(results.Get("missing"));
        // Reached only if nothing was thrown; without it, a missing exception would go unnoticed.
        ADD_FAILURE() << "a missing formula has no value";
    } catch (const FormulaEvaluatorException& e) {
        EXPECT_STREQ(e.what(), "");
    }
}

TEST(FormulaEvaluator, DefaultsAreRegisteredOnceAndNeverReplaced) {
    FormulaEvaluatorModule module;
    EXPECT_FALSE(module.InitializedDefault());
    EXPECT_FALSE(module.ContainsConstant("PI"));
    EXPECT_EQ(FailureOf<TreeParseException>(module, "PI"),
              "Reached unexpected end within the parsing tree! PI");
    EXPECT_EQ(module.Evaluate("(2+2)*2"), 8.0);  // numbers and brackets work at once
    module.InitializeDefaultFunctionsAndConstants();
    EXPECT_TRUE(module.InitializedDefault());
    // The second call has to be ignored: adding the same names again would raise the "already in
    // the container" failure seen below.
    module.InitializeDefaultFunctionsAndConstants();
    for (const char* name :
         {"abs", "min", "max", "log", "ln", "pow", "exp", "sqrt", "ceil", "floor", "round",
          "roundDecimal", "sin", "cos", "tan", "asin", "acos", "atan"}) {
        EXPECT_TRUE(module.ContainsFunction(name)) << name;
    }
    EXPECT_TRUE(module.ContainsConstant("E"));
    try {
        module.AddConstant("E", 3);
        ADD_FAILURE() << "E is taken";
    } catch (const ValueContainerException& e) {
        EXPECT_STREQ(e.what(), "Definition E is already in the container!");
    }
    // Exact comparison, to show that the refused 3 did not replace the value.
    EXPECT_EQ(module.Evaluate("E"), 2.718281828459045);
}

TEST(FormulaEvaluator, ParsedFunctions) {
    auto module = DefaultModule();
    module->AddFunction("double", "2*x", {"x"});
    EXPECT_EQ(module->Evaluate("double(21)"), 42.0);
    module->AddFunction("f", "x+1", {"x"});
    // A call inside its own argument list is allowed, as only a body may not call its function:
    // f(1) is 2 and f(2) is 3.
    EXPECT_EQ(module->Evaluate("f(f(1))"), 3.0);
    // A body may use functions registered earlier; mix(2,3) is 20 + 3 + 4 = 27.
    module->AddFunction("mix", "a*10+b+double(a)", {"a", "b"});
    EXPECT_EQ(module->Evaluate("mix(2,3)"), 27.0);
    // The inner calls give 12 and 2, so the result is 120 + 2 + 24 = 146.
    EXPECT_EQ(module->Evaluate("mix(mix(1,0),f(1))"), 146.0);
    module->AddFunction("c", "5", {});
    // A function without parameters is called with a space between the brackets, because the
    // parser refuses an empty pair.
    EXPECT_EQ(module->Evaluate("c( )"), 5.0);
    // "c()" is "c( )" without its space, so it is answered from the cache; parsed, it fails.
    EXPECT_EQ(module->Evaluate("c()"), 5.0);
    try {
        static_cast<void>(module->GetParsedExpression("c()"));
        ADD_FAILURE() << "an empty bracket pair does not parse";
    } catch (const TreeParseException& e) {
        EXPECT_STREQ(e.what(), "Unclosed bracket! c()");
    }
    // A parsed function named like a compiled one is registered, but calls reach the compiled one.
    module->AddFunction("abs", "100", {"x"});
    EXPECT_EQ(module->Evaluate("abs(-4)"), 4.0);
    try {
        module->AddFunction("f", "x", {"x"});
        ADD_FAILURE() << "f is taken";
    } catch (const ValueContainerException& e) {
        EXPECT_STREQ(e.what(), "Definition f is already in the container!");
    }
}

TEST(FormulaEvaluator, BrokenAndSelfCallingFunctionsFailCleanly) {
    auto module = DefaultModule();
    // The body uses x, but only y is declared, so it cannot be parsed.
    EXPECT_THROW(module->AddFunction("broken", "x+", {"y"}), TreeParseException);
    // The name is registered before the body is parsed and stays taken after the failure.
    EXPECT_TRUE(module->ContainsFunction("broken"));
    EXPECT_EQ(module->Evaluate("broken(7)"), 0.0);  // registered without a body
    // A body that calls its own function could never be computed (nor printed).
    for (const auto& [name, body] : {std::pair{"loop", "loop(x)+1"}, {"swap", "swap(y,x)"}}) {
        try {
            module->AddFunction(name, body, {"x", "y"});
            ADD_FAILURE() << name << " calls itself";
        } catch (const TreeParseException& e) {
            EXPECT_EQ(e.what(), std::string("Function calls itself! ") + name);
        }
        EXPECT_TRUE(module->ContainsFunction(name));
    }
    EXPECT_EQ(module->Evaluate("loop(1,2)"), 0.0);
    // Without a body there is nothing to print, so the text is empty rather than an error.
    EXPECT_EQ(module->GetParsedExpression("swap(1,2)"), "");
    // A long chain of functions, each calling the one before, is cut off before the stack is.
    module->AddFunction("f0", "x+1", {"x"});
    // Each function adds 1 to the one before. They have to be created in this order, since a body
    // can only use names already known.
    for (int i = 1; i < 40; ++i) {
        // Built by appending: GCC 12 at -O3 warns falsely on a literal added before a string.
        const std::string name = std::string("f").append(std::to_string(i));
        const std::string body = std::string("f").append(std::to_string(i - 1)).append("(x)+1");
        module->AddFunction(name, body, {"x"});
    }
    // f0(0) is 1 and each of the twenty further functions adds 1, which makes 21.
    EXPECT_EQ(module->Evaluate("f20(0)"), 21.0);
    // The limit on nested calls lies between the 21 that just worked and the 40 needed here.
    EXPECT_EQ(FailureOf<FunctionException>(*module, "f39(0)")
                  .rfind("Function calls nested too deeply! ", 0),
              0u);
    // Printing opens only the outermost function, so the depth of the chain does not matter.
    EXPECT_EQ(module->GetParsedExpression("f39(0)"), "(f38(0)+1)");
    // The refused chain leaves nothing behind that stops the next formula.
    EXPECT_EQ(module->Evaluate("abs(-9)"), 9.0);
}

TEST(FormulaEvaluator, LinesFromFiles) {
    auto module = DefaultModule();
    // Lines need exactly two filled cells. Had "a;1.5;2" been used, its second "a" would have
    // raised a duplicate failure. In a file's value the comma is a thousands separator, so
    // "1,234.5" is 1234.5, other than in a formula.
    module->AddConstantsFromFile({"a;1.5", "a;1.5;2", "b;", ";3", "big;1,234.5", "c;2"}, ';');
    EXPECT_EQ(module->Evaluate("a"), 1.5);
    EXPECT_EQ(module->Evaluate("big"), 1234.5);
    EXPECT_EQ(module->Evaluate("c"), 2.0);
    EXPECT_FALSE(module->ContainsConstant("b"));
    // A value that is no number fails; the lines before it stay.
    EXPECT_THROW(module->AddConstantsFromFile({"d;4", "e;four", "f;6"}, ';'),
                 std::invalid_argument);
    EXPECT_TRUE(module->ContainsConstant("d"));
    // Reading stops at the bad line, so the lines after it are never reached.
    EXPECT_FALSE(module->ContainsConstant("f"));

    // Spaces around the body and the parameter names are trimmed. Lines with too few cells, no
    // name or no body are skipped, but an empty parameter cell is accepted.
    module->AddFunctionsFromFile({"area| w * h |w , h", "skipped|1", "|1|x", "none||x", "k|7|"},
                                 '|', ',');
    EXPECT_EQ(module->Evaluate("area(3,4)"), 12.0);
    // An empty parameter cell gives one parameter with an empty name.
    EXPECT_THROW(static_cast<void>(module->Evaluate("k( )")), FunctionNodeException);
    EXPECT_EQ(module->Evaluate("k(3)"), 7.0);
    EXPECT_FALSE(module->ContainsFunction("skipped"));
    EXPECT_FALSE(module->ContainsFunction("none"));
    // A body that does not parse stops the file; what came before stays.
    EXPECT_THROW(module->AddFunctionsFromFile({"first|x|x", "g|x*y|x", "later|1|x"}, '|', ','),
                 TreeParseException);
    EXPECT_TRUE(module->ContainsFunction("first"));
    // Its body fails on the undeclared y, yet the name stays registered, as with a direct
    // AddFunction.
    EXPECT_TRUE(module->ContainsFunction("g"));
    EXPECT_FALSE(module->ContainsFunction("later"));
}

TEST(FormulaEvaluator, PrintsTheParseTree) {
    auto module = DefaultModule();
    module->AddConstant("a", 1);
    module->AddFunction("f", "x*2", {"x"});
    module->AddFunction("g", "f(x)+y", {"x", "y"});
    struct Case {
        const char* formula;
        const char* text;
    };
    // The text shows how the tree is built: subtraction is an addition of a negated part, and
    // division a multiplication by "(1 / 4)". Constants carry their value in square brackets. Only
    // the outer function is replaced by its body, so g(1,2) keeps the call f(1) as it stands. A
    // blank formula prints as nothing, although Evaluate refuses it.
    const Case cases[] = {
        {"max(1+2,3)-1", "(max((1+2), 3)+(-1))"},
        {"max(1,2)", "max(1, 2)"},
        {"1-max(1,2)", "(1+(-max(1, 2)))"},
        {"2/4", "(2*(1 / 4))"},
        {"a*1.5", "(a[1]*1.5)"},
        {"f(3)", "(3*2)"},
        {"g(1,2)", "(f(1)+2)"},
        {"1e21+0.5", "(1E+21+0.5)"},
        {"  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(module->GetParsedExpression(c.formula), c.text);
    }
    // Printing stores no results, so it cannot change what Evaluate later answers.
    EXPECT_EQ(module->Results().CalculateSize(), 0u);
}

TEST(FormulaEvaluator, NodesAndItems) {
    Items::Parameter unbound("x");
    // Before a value is bound, a parameter counts as 0 and prints as its name.
    EXPECT_EQ(unbound.Value(), 0.0);
    EXPECT_EQ(unbound.ToString(), "x");

    Nodes::NodeArena nodes;
    auto& add = nodes.Make<Nodes::OperatorNode>(Nodes::Operators::Add);
    // Without children an addition is 0, while a multiplication throws.
    EXPECT_EQ(add.Value(), 0.0);
    auto& multiply = nodes.Make<Nodes::OperatorNode>(Nodes::Operators::Multiply);
    EXPECT_THROW(static_cast<void>(multiply.Value()), OperatorNodeException);
    // There is no operator node for division; a quotient is a multiplication by a reciprocal, as
    // the printed trees show.
    EXPECT_THROW(nodes.Make<Nodes::OperatorNode>(Nodes::Operators::Divide), OperatorNodeException);

    // Re-parenting moves a node; LinearizeBFS walks level by level.
    auto& a = nodes.Make<Nodes::ValueNode>("a", nullptr);
    auto& b = nodes.Make<Nodes::ValueNode>("b", nullptr);
    auto& c = nodes.Make<Nodes::ValueNode>("c", nullptr);
    b.SetParent(&add);
    // A node has one parent at a time, so this takes b away from the addition, which is then a
    // leaf again.
    b.SetParent(&multiply);
    EXPECT_TRUE(add.IsLeaf());
    a.SetParent(&add);
    multiply.SetParent(&add);
    c.SetParent(&multiply);
    // The node c is a child already, and adding it again must not list it twice: the count stays
    // at two, b and c.
    multiply.AddChild(&c);
    EXPECT_EQ(multiply.ChildCount(), 2u);
    EXPECT_EQ(c.Root(), &add);
    const std::vector<Nodes::Node*> order = add.LinearizeBFS();
    // Level by level, with children in the order they were attached: the root, then a and the
    // multiplication, then b and c.
    const std::vector<Nodes::Node*> expected{&add, &a, &multiply, &b, &c};
    EXPECT_EQ(order, expected);
    // Detaching works on both ends: c becomes a root, and the old parent's count falls to one.
    c.SetParent(nullptr);
    EXPECT_TRUE(c.IsRoot());
    EXPECT_EQ(multiply.ChildCount(), 1u);

    ValueContainer<Items::Constant> constants;
    constants.Add("k", std::make_unique<Items::Constant>("k", 2));
    // Here the container is asked for the stored object itself, by its address, and not for a
    // name.
    EXPECT_TRUE(constants.Contains(&constants.Get("k")));
    try {
        static_cast<void>(constants.Get("q"));
        ADD_FAILURE() << "q is missing";
    } catch (const ValueContainerException& e) {
        EXPECT_STREQ(e.what(), "Definition q doesn't exist!");
    }
    Items::CompiledFunction two("two", {"x", "y"}, [](std::span<const double>) { return 0.0; });
    const double values[] = {1.0};
    try {
        // One value for two parameters is refused; the message again puts the count received
        // first.
        two.ApplyValues(values);
        ADD_FAILURE() << "two takes two values";
    } catch (const FunctionException& e) {
        EXPECT_STREQ(e.what(), "Invalid count of values! 1 / 2");
    }
}

TEST(FormulaEvaluator, ReachedThroughTheModuleRegistry) {
    // The test keeps its own shared pointer, so the module can still be examined after the
    // registry has let go of it.
    auto module = std::make_shared<FormulaEvaluatorModule>();
    ModuleManager::RegisterModule<IFormulaEvaluatorModule>(module);
    IFormulaEvaluatorModule* found = ModuleManager::GetModule<IFormulaEvaluatorModule>();
    ASSERT_EQ(found, module.get());
    found->InitializeDefaultFunctionsAndConstants();
    // This result is remembered, which is why the same formula still works at the end of the test.
    EXPECT_EQ(found->Evaluate("pow(3,2)"), 9.0);
    ModuleManager::UnregisterModule<IFormulaEvaluatorModule>();
    EXPECT_EQ(ModuleManager::GetModule<IFormulaEvaluatorModule>(), nullptr);
    // Disposed: the functions are gone, the remembered values stay.
    EXPECT_FALSE(module->ContainsFunction("pow"));
    EXPECT_TRUE(module->InitializedDefault());
    // Only the remembered result can answer now, since parsing would no longer find the function.
    EXPECT_EQ(module->Evaluate("pow(3,2)"), 9.0);
}

}  // namespace
