SELECT 'single', 'it''s', 'back\'slash', "double", "say ""hi""", `back``tick`, N'national',
  X'4142', x'', B'0101', b'1', 0b11, _utf8mb4'intro' COLLATE utf8mb4_bin, @`user var`, @@session.sql_mode
FROM `db`.`t` -- dash comment
# hash comment
WHERE /* block */ a = 1 /*! versioned for all */ /*!50701 AND b = 2 */ /*M!100100 AND c = 3 */
  AND d = ? AND e LIKE 'x\%y' ESCAPE '\\';
DELIMITER //
CREATE PROCEDURE p() BEGIN SELECT 1; END//
DELIMITER ;
