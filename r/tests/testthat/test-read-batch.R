# read_batch() on waldci-batch's own fixtures: the table its expected output
# holds, its summary and its exit status, with the same options.

fixture_case <- function(file, expected, exit = 0L, ...) {
  list(file = file, expected = expected, exit = exit, args = list(...))
}

fixture_cases <- list(
  fixture_case("levels.csv", "levels"),
  fixture_case("levels.csv", "levels-exact", exact = TRUE),
  fixture_case("rounding.csv", "rounding"),
  fixture_case("stored-values.csv", "stored-values", exact = TRUE),
  fixture_case("minimums.csv", "minimums"),
  fixture_case("observed-above-sample.csv", "observed-above-sample"),
  fixture_case("entry-texts.csv", "entry-texts"),
  fixture_case("entry-texts.csv", "entry-texts-as-typed", as_typed = TRUE),
  fixture_case("entry-texts.csv", "entry-texts-exact", as_typed = TRUE, exact = TRUE),
  fixture_case("note-boundaries.csv", "note-boundaries"),
  fixture_case("empty-input.csv", "empty-input"),
  fixture_case("header-only.csv", "header-only"),
  fixture_case("blank-lines.csv", "blank-lines"),
  fixture_case("crlf.csv", "crlf"),
  fixture_case("byte-order-mark.csv", "byte-order-mark"),
  fixture_case("quoted-fields.csv", "quoted-fields"),
  fixture_case("semicolon.csv", "semicolon"),
  fixture_case("semicolon.csv", "semicolon", delimiter = "semicolon"),
  fixture_case("tab.csv", "tab"),
  fixture_case("tab.csv", "tab", delimiter = "\t"),
  fixture_case("pipe.csv", "pipe", delimiter = "|"),
  fixture_case("columns-reordered.csv", "columns-reordered", 1L, prefix = "waldci_"),
  fixture_case("level-spellings.csv", "level-spellings", 1L),
  fixture_case("number-spellings.csv", "number-spellings"),
  fixture_case("r-write-csv.csv", "r-write-csv"),
  fixture_case("pandas-to-csv.csv", "pandas-to-csv"),
  fixture_case("european-export.csv", "european-export", decimal_comma = TRUE),
  fixture_case("european-export.csv", "european-export-without-option", 1L),
  fixture_case("copied-cells.csv", "copied-cells"),
  fixture_case("copied-cells.csv", "copied-cells-spreadsheet-safe", spreadsheet_safe = TRUE),
  fixture_case("compare.csv", "compare", compare = c("jeffreys", "clopper-pearson", "wilson_cc")),
  fixture_case("compare.csv", "compare-less", compare = c("wilson", "clopper-pearson"),
               alternative = "less"),
  fixture_case("compare.csv", "compare-greater", compare = c("wilson", "clopper-pearson"),
               alternative = "greater"),
  fixture_case("plans.csv", "plans", 1L),
  fixture_case("plans-defaults.csv", "plans-defaults"),
  fixture_case("plans-decimal-comma.csv", "plans-decimal-comma", decimal_comma = TRUE),
  fixture_case("line-numbers.csv", "line-numbers", 1L),
  fixture_case("bad-field-count.csv", "bad-field-count", 1L),
  fixture_case("bad-level.csv", "bad-level", 1L),
  fixture_case("quote-in-unquoted-field.csv", "quote-in-unquoted-field", 1L),
  fixture_case("text-after-closing-quote.csv", "text-after-closing-quote", 1L),
  fixture_case("unclosed-quote.csv", "unclosed-quote", 1L)
)

# What waldci-batch wrote: every field as its text, with R's own reader.
read_expected <- function(name, delimiter) {
  utils::read.table(fixture(name), sep = delimiter, header = TRUE, colClasses = "character",
                    na.strings = character(), check.names = FALSE, quote = "\"",
                    comment.char = "", encoding = "UTF-8", fileEncoding = "UTF-8")
}

# The fixture's standard error, "" where it has none.
expected_stderr <- function(name) {
  path <- fixture(paste0(name, ".stderr"))
  if (!file.exists(path)) return("")
  paste0(paste(readLines(path, encoding = "UTF-8"), collapse = "\n"), "\n")
}

# A column as waldci-batch writes it: factors as their labels, NA empty;
# CR LF as LF, as R's reader reads it inside a quoted field.
as_written <- function(column) {
  column <- as.character(column)
  column[is.na(column)] <- ""
  gsub("\r\n", "\n", column)
}

# The words of waldci-batch's fixtures name its options as a command line
# does; R's name them as arguments.
as_arguments <- function(words) {
  words <- gsub("--decimal-comma", "decimal_comma", words, fixed = TRUE)
  gsub("--alternative ([a-z-]+)", "alternative=\\1", words)
}

test_that("read_batch gives the fixtures' expected tables, summaries and exit statuses", {
  for (case in fixture_cases) {
    label <- paste(case$expected, deparse(case$args))
    result <- do.call(read_batch, c(list(fixture(case$file)), case$args))
    expect_identical(attr(result, "summary"), as_arguments(expected_stderr(case$expected)),
                     label = label)
    expect_identical(attr(result, "exit_status"), case$exit, label = label)

    expected <- read_expected(paste0(case$expected, ".expected"),
                              switch(case$file, "semicolon.csv" = , "european-export.csv" = ,
                                     "plans-decimal-comma.csv" = ";",
                                     "tab.csv" = "\t", "pipe.csv" = "|", ","))
    expect_identical(names(result), names(expected), label = label)
    for (i in seq_along(result)) {
      column <- result[[i]]
      written <- expected[[i]]
      where <- paste(label, names(result)[i])
      if (is.double(column)) {
        # The exact values and the bounds: the numbers written, read by R.
        expect_equal(column, as.numeric(ifelse(written == "", NA, sub(",", ".", written))),
                     tolerance = 1e-15, label = where)
      } else {
        expect_identical(as_written(column), as_arguments(as_written(written)), label = where)
      }
    }
  }
})

test_that("the stored values are the stored bytes exactly", {
  result <- read_batch(fixture("stored-values.csv"), exact = TRUE)
  for (column in grep("_exact$", names(result), value = TRUE)) {
    expect_identical(result[[column]], six_byte_value(result[[sub("_exact$", "_hex", column)]]),
                     label = column)
  }
  expect_s3_class(result$outcome, "factor")
})

test_that("lines = TRUE gives waldci-batch --lines' five lines of each record", {
  lines <- read_batch(fixture("rounding.csv"), lines = TRUE)
  written <- readLines(fixture("rounding-lines.expected"))
  expect_identical(attr(lines, "exit_status"), 0L)
  attributes(lines) <- list(dim = dim(lines))
  expect_identical(lines, matrix(written, ncol = 6, byrow = TRUE)[, 1:5])
})

test_that("a file waldci-batch stops on raises its message", {
  for (case in c("missing-header", "missing-column", "duplicate-column", "cr-line-ends",
                 "header-quote-error")) {
    message <- sub("\n$", "", expected_stderr(case))
    expect_error(read_batch(fixture(paste0(case, ".csv"))), message, fixed = TRUE, label = case)
  }
  expect_error(read_batch(fixture("columns-reordered.csv")),
               "waldci-batch: the input already has a column named 'note', which the output adds; give prefix=TEXT",
               fixed = TRUE)
  expect_error(read_batch(fixture("levels.csv"), decimal_comma = TRUE),
               "waldci-batch: decimal_comma needs another delimiter than ','", fixed = TRUE)
  expect_error(read_batch(fixture("no-such-file.csv")), "cannot open")
})

test_that("the options are waldci-batch's, refused in its words", {
  # One argument for each of the tool's options, in its order.
  expect_identical(names(formals(read_batch))[-1], .Call(waldci:::C_waldci_option_names))
  refused <- list(
    list(args = list(exact = TRUE, lines = TRUE), error = "exact and lines cannot be used together"),
    list(args = list(compare = "wilson", lines = TRUE),
         error = "compare and lines cannot be used together"),
    list(args = list(compare = c("wilson", "wald")), error = "not 'wald'"),
    list(args = list(compare = c("wilson", "jeffreys", "wilson")), error = "names 'wilson' twice"),
    list(args = list(jobs = 0), error = "jobs takes a whole number from 1 to 256, not '0'"),
    list(args = list(delimiter = "."), error = "delimiter must be ',', ';', '|', ':'"),
    list(args = list(exact = "yes"), error = "`exact` must be TRUE or FALSE")
  )
  for (case in refused) {
    expect_error(do.call(read_batch, c(list(fixture("levels.csv")), case$args)), case$error,
                 fixed = TRUE, label = deparse(case$args))
  }
  expect_identical(read_batch(fixture("levels.csv"), jobs = 1),
                   read_batch(fixture("levels.csv"), jobs = 3))
})
