# waldci::compare() against R's own intervals on a seeded table: prop.test() with and
# without the continuity correction, binom.test() for Clopper-Pearson.

seeded_table <- function() {
  set.seed(42)
  n <- c(sample(1:60, 80, replace = TRUE), sample(61:100000, 40, replace = TRUE))
  x <- vapply(n, function(size) sample(0:size, 1), integer(1))
  # The edges, where the bounds are 0 and 1.
  n <- c(n, 30, 30, 1)
  x <- c(x, 0, 30, 1)
  level <- sample(c(80, 90, 95, 97.5, 99, 99.9), length(n), replace = TRUE)
  data.frame(n = n, x = x, level = level)
}

r_bounds <- function(table, interval_of) {
  bounds <- Map(function(n, x, level) interval_of(x, n, level / 100), table$n, table$x, table$level)
  do.call(rbind, bounds)
}

test_that("the bounds are R's own within 1e-12", {
  table <- seeded_table()
  ours <- waldci::compare(table$n, table$x, table$level,
                  methods = c("wilson", "wilson-cc", "clopper-pearson")) / 100
  references <- list(
    wilson = function(x, n, level) {
      suppressWarnings(prop.test(x, n, conf.level = level, correct = FALSE))$conf.int
    },
    wilson_cc = function(x, n, level) suppressWarnings(prop.test(x, n, conf.level = level))$conf.int,
    clopper_pearson = function(x, n, level) binom.test(x, n, conf.level = level)$conf.int
  )
  for (method in names(references)) {
    expected <- r_bounds(table, references[[method]])
    columns <- paste0(method, c("_lower", "_upper"))
    expect_lt(max(abs(as.matrix(ours[columns]) - expected)), 1e-12, label = method)
  }
})

test_that("methods are named as waldci-batch --compare names them", {
  both <- waldci::compare(200, 56, methods = c("beta", "wilson_cc"))
  expect_identical(names(both), c("clopper_pearson_lower", "clopper_pearson_upper",
                                  "wilson_cc_lower", "wilson_cc_upper"))
  all <- waldci::compare(200, 56)
  expect_identical(names(all)[c(1, 9, 10)], c("wilson_lower", "jeffreys_lower", "jeffreys_upper"))
  expect_error(waldci::compare(200, 56, methods = "wald"), "not 'wald'")
  expect_error(waldci::compare(200, 56, methods = c("wilson", "jeffreys", "wilson")), "names 'wilson' twice")
  expect_error(waldci::compare(200, 56, methods = character()), "`methods` must name one or more")
})

test_that("a row without an interval has NA, not an error", {
  r <- waldci::compare(c(10, 10, NA, 0), c(11, -1, 3, 0), methods = "wilson")
  expect_true(all(is.na(r$wilson_lower)))
  expect_error(waldci::compare(200, 56, level = 100), "level '100' is not a level")
})

test_that("one-sided bounds are R's one-sided intervals", {
  cases <- data.frame(n = c(20, 60, 200, 1000, 7), x = c(0, 60, 56, 3, 2),
                      level = c(95, 95, 90, 99, 80))
  for (alternative in c("less", "greater")) {
    r <- waldci::compare(cases$n, cases$x, level = cases$level,
                         methods = c("clopper-pearson", "wilson-cc", "wilson"),
                         alternative = alternative)
    for (i in seq_len(nrow(cases))) {
      n <- cases$n[i]; x <- cases$x[i]; conf <- cases$level[i] / 100
      exact <- 100 * as.vector(binom.test(x, n, alternative = alternative, conf.level = conf)$conf.int)
      corrected <- 100 * as.vector(suppressWarnings(
        prop.test(x, n, alternative = alternative, conf.level = conf)$conf.int))
      plain <- 100 * as.vector(suppressWarnings(
        prop.test(x, n, alternative = alternative, conf.level = conf, correct = FALSE)$conf.int))
      expect_equal(c(r$clopper_pearson_lower[i], r$clopper_pearson_upper[i]), exact,
                   tolerance = 1e-12, info = paste(alternative, i))
      expect_equal(c(r$wilson_cc_lower[i], r$wilson_cc_upper[i]), corrected,
                   tolerance = 1e-12, info = paste(alternative, i))
      expect_equal(c(r$wilson_lower[i], r$wilson_upper[i]), plain,
                   tolerance = 1e-12, info = paste(alternative, i))
    }
  }
  expect_error(waldci::compare(200, 56, alternative = "both"), "should be one of")
})
