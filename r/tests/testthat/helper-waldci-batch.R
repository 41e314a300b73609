# waldci-batch and its fixtures, which the repository's test run names
# (WALDCI_BATCH, WALDCI_FIXTURES); the tests that compare with them are
# skipped elsewhere, and the repository's run fails on a skip.
batch_tool <- function() {
  tool <- Sys.getenv("WALDCI_BATCH")
  skip_if(tool == "", "WALDCI_BATCH does not name waldci-batch")
  tool
}

fixture <- function(name) {
  folder <- Sys.getenv("WALDCI_FIXTURES")
  skip_if(folder == "", "WALDCI_FIXTURES does not name waldci-batch's fixtures")
  file.path(folder, name)
}

# Runs waldci-batch with `arguments`; its standard output as lines, with its
# exit status as an attribute.
run_batch_tool <- function(arguments) {
  output <- suppressWarnings(system2(batch_tool(), arguments, stdout = TRUE, stderr = FALSE))
  status <- attr(output, "status")
  attr(output, "status") <- NULL
  structure(output, exit_status = if (is.null(status)) 0L else status)
}

# What waldci-batch wrote as a table: every field as its text.
read_written <- function(path) {
  utils::read.csv(path, colClasses = "character", na.strings = character(),
                  check.names = FALSE, encoding = "UTF-8")
}

# The value of six stored bytes written as hexadecimal (byte 0 first): the
# exponent biased by 129 (0 for zero) in byte 0, a 39-bit fraction from
# byte 1 up, the sign in the top bit of byte 5. Exact in a double.
six_byte_value <- function(hex) {
  value <- rep(NA_real_, length(hex))
  given <- !is.na(hex) & hex != ""
  bytes <- vapply(seq_len(6), function(i) strtoi(substr(hex[given], 2 * i - 1, 2 * i), 16L),
                  integer(sum(given)))
  bytes <- matrix(bytes, ncol = 6)
  fraction <- bytes[, 2:5, drop = FALSE] %*% 256^(0:3) + (bytes[, 6] %% 128) * 256^4
  sign <- ifelse(bytes[, 6] >= 128, -1, 1)
  value[given] <- ifelse(bytes[, 1] == 0, 0, sign * 2^(bytes[, 1] - 129) * (1 + fraction / 2^39))
  value
}
