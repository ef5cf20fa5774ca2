-- The bundled sample database: departments, their staff and the staff's orders.
-- scripts/sample.sh turns it into build/sample.db with the sqlite3 program. The rows
-- are generated, so that every run makes the same few hundred of them.
CREATE TABLE dept (
  id INTEGER PRIMARY KEY,
  name VARCHAR(20) NOT NULL,
  city VARCHAR(20)
);
INSERT INTO dept VALUES (1, 'Sales', 'Lyon'), (2, 'Research', 'Basel'), (3, 'Support', NULL),
  (4, 'Finance', 'Porto'), (5, 'Logistics', 'Gent');

CREATE TABLE emp (
  id INTEGER PRIMARY KEY,
  name VARCHAR(20) NOT NULL,
  dept_id INTEGER REFERENCES dept(id),
  salary NUMERIC(10,2),
  hired DATE,
  rating REAL
);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO emp
SELECT i,
       CASE i % 10 WHEN 0 THEN 'Ann' WHEN 1 THEN 'bo' WHEN 2 THEN 'Cy' WHEN 3 THEN 'dan' WHEN 4 THEN 'Eva'
                   WHEN 5 THEN 'fin' WHEN 6 THEN 'Gus' WHEN 7 THEN 'hal' WHEN 8 THEN 'Ida' ELSE 'jo' END
         || '-' || i,
       1 + i % 5,
       CASE WHEN i % 13 = 0 THEN NULL ELSE 2500 + (i * 37) % 6000 + (i % 4) * 0.25 END,
       CASE WHEN i % 17 = 0 THEN NULL
            ELSE printf('%04d-%02d-%02d', 2005 + i % 19, 1 + i % 12, 1 + i % 28) END,
       (i % 50) / 10.0
FROM n;

CREATE TABLE orders (
  id INTEGER PRIMARY KEY,
  emp_id INTEGER REFERENCES emp(id),
  placed DATE NOT NULL,
  amount NUMERIC(12,2) NOT NULL
);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
INSERT INTO orders
SELECT i, 1 + (i * 7) % 300, printf('2024-%02d-%02d', 1 + i % 12, 1 + i % 28), 10 + (i * 53) % 990 + 0.5
FROM n;
