// Without exceptions doctest cannot leave a test case at a failed REQUIRE: the case would go on
// past it, on a state it was not written for (waiting out every later wait, say). Here the run
// ends instead, once the failure has been reported: at the next thing doctest reports, which comes
// after its console reporter has printed the failure.

#include <doctest.h>

#include <cstdio>
#include <cstdlib>

namespace
{

class RequireEndsTheRun final : public doctest::IReporter
{
public:
    explicit RequireEndsTheRun(const doctest::ContextOptions &) {}

    void report_query(const doctest::QueryData &) override {}
    void test_run_start() override {}
    void test_run_end(const doctest::TestRunStats &) override {}
    void test_case_start(const doctest::TestCaseData &) override { endIfFailed(); }
    void test_case_reenter(const doctest::TestCaseData &) override { endIfFailed(); }
    void test_case_end(const doctest::CurrentTestCaseStats &) override { endIfFailed(); }
    void test_case_exception(const doctest::TestCaseException &) override {}
    void subcase_start(const doctest::SubcaseSignature &) override { endIfFailed(); }
    void subcase_end() override { endIfFailed(); }
    void log_assert(const doctest::AssertData &data) override
    {
        endIfFailed();
        failed_ = data.m_failed && (data.m_at & doctest::assertType::is_require) != 0;
    }
    void log_message(const doctest::MessageData &) override { endIfFailed(); }
    void test_case_skipped(const doctest::TestCaseData &) override {}

private:
    void endIfFailed() const
    {
        if (failed_) {
            std::fputs("[doctest] the run ends at the failed REQUIRE above: without exceptions the test case "
                       "cannot be left there\n",
                       stdout);
            std::exit(EXIT_FAILURE);
        }
    }

    bool failed_ = false;
};

} // namespace

DOCTEST_REGISTER_LISTENER("require ends the run", 1, RequireEndsTheRun);
