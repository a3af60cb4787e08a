#!/usr/bin/python3
"""Reference mortgage schedules: monthly capital-and-interest repayment of several loans.

Method: the standard annuity formula, payment = P i / (1 - (1 + i)^-N) with i the monthly rate
(annual percent / 100 / 12), worked in exact decimal arithmetic with Python's standard
decimal module (40 significant digits; ln and exp of the decimal module), every payment and
every month's interest rounded to whole cents with ROUND_HALF_EVEN. The last month pays the
remaining balance with its interest; a payment that would take the balance below 0 is cut to
what is owed; the schedule ends early when the balance reaches exactly 0.

Licence: this script is part of Velmiro (GPL); the decimal module is part of Python's standard
library (PSF licence). Pinned: Python 3.11 as Debian packages it (python3), whose decimal
module is the libmpdec implementation of the General Decimal Arithmetic Specification.

Output: for each loan a line "loan <amount> <annual rate %> <months>", one line per month
"<month> <balance> <interest> <interest to date> <capital> <capital to date> <payment>", then
"end <regular payment> <last payment> <total payments> <cost of borrowing>"; all money with two
decimals.
Usage: tools/loan_reference/mortgage_schedules.py > tests/data/utilities/mortgage_schedules.txt
Check: tests/utilities/CMakeLists.txt runs it and compares the output byte for byte.
"""

from decimal import ROUND_HALF_EVEN, Decimal, localcontext

CENT = Decimal("0.01")

# Amount, annual rate in percent, term in months. 1001 at 6 % starts with an interest of exactly
# half a cent over 5.00 (1001 x 0.5 / 100 = 5.005), which half-even rounding takes to 5.00.
LOANS = [
    ("1000", "12", 12),
    ("1000", "12", 1),
    ("1001", "6", 24),
    ("5000", "7.25", 60),
    ("12345.67", "0.5", 120),
    ("150000", "5.5", 300),
    ("250000", "3.25", 360),
    ("99999.99", "99.99", 3),
    ("200000", "4.875", 480),
]


def cents(x):
    return x.quantize(CENT, rounding=ROUND_HALF_EVEN)


def schedule(amount, rate, term):
    p = Decimal(amount)
    r = Decimal(rate)
    i = r / 100 / 12
    regular = cents(p * i / (1 - (-term * (1 + i).ln()).exp()))
    monthly = r / 12
    balance = p
    paid = interest_to_date = capital_to_date = Decimal(0)
    payment = regular
    rows = []
    for k in range(1, term + 1):
        interest = cents(balance * monthly / 100)
        payment = balance + interest if k == term else regular
        capital = payment - interest
        balance = balance - capital
        if balance < 0:
            payment += balance
            capital += balance
            balance = Decimal(0)
        paid += payment
        interest_to_date += interest
        capital_to_date += capital
        rows.append((k, balance, interest, interest_to_date, capital, capital_to_date, payment))
        if balance == 0:
            break
    return regular, rows, payment, paid, paid - p


def money(x):
    return f"{cents(x):.2f}"


def main():
    with localcontext() as ctx:
        ctx.prec = 40
        ctx.rounding = ROUND_HALF_EVEN
        for amount, rate, term in LOANS:
            print(f"loan {amount} {rate} {term}")
            regular, rows, last, paid, cost = schedule(amount, rate, term)
            for k, balance, interest, itd, capital, ctd, payment in rows:
                print(k, *(money(v) for v in (balance, interest, itd, capital, ctd, payment)))
            print("end", *(money(v) for v in (regular, last, paid, cost)))


main()
